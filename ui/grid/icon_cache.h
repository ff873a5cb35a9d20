#pragma once
// The file icons of the grids, fetched from the icon theme once per extension (letter case
// ignored) and kept while the owning list window lives. The preview window uses the cache
// of the list window that owns it.
#include <string>
#include <string_view>
#include <unordered_map>

#include <QIcon>

namespace brx::ui {

class IconCache {
public:
    // The icon of files with this extension; the generic file icon for an empty one.
    const QIcon& Icon(std::string_view extension);
    std::size_t Size() const { return icons_.size(); }

private:
    std::unordered_map<std::string, QIcon> icons_;  // by extension with A-Z lowered
};

}  // namespace brx::ui
