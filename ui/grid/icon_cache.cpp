/*
 * Maps a file extension to an icon through the MIME database and the icon theme, and remembers the
 * result so that a repeated extension costs one map lookup.
 */
#include "ui/grid/icon_cache.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

#include "base/ascii_case.h"

namespace brx::ui {

namespace {

QIcon GenericFileIcon() {
    static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::File);
    return icon;
}

QIcon IconForExtension(const std::string& extension) {
    if (extension.empty()) return GenericFileIcon();
    // Only the name counts: the icon is the same for every file of this extension.
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(
        QStringLiteral("file.") + QString::fromUtf8(extension), QMimeDatabase::MatchExtension);
    // Falls from the type's own icon to its generic one, then to the plain file icon.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? GenericFileIcon() : icon;
}

}  // namespace

// The reference survives later insertions, because an unordered_map does not move its elements
// when it grows.
const QIcon& IconCache::Icon(std::string_view extension) {
    std::string key(extension);
    LowerAsciiLetters(key);
    auto found = icons_.find(key);
    if (found == icons_.end()) found = icons_.emplace(key, IconForExtension(key)).first;
    return found->second;
}

}  // namespace brx::ui
