#pragma once
// The new names of a stretch of a preview list, composed ahead of the preview's part that
// depends on the records before each one (composition depends on the entry, the options set
// and the record's number alone), so that the lookups of the whole stretch can be asked for
// at once. On the caller's thread: composition is a small part of the preview, and helpers
// of a busy machine kept the loop waiting for them more than they saved.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/shared_text.h"
#include "engine/compose/enumeration.h"
#include "engine/preview/list_tags.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"

namespace brx {

struct ComposedName {
    bool composed = false;       // what ComposeNewName returned
    std::exception_ptr failure;  // its error, to be raised when the preview reaches the record
    std::string baseName, extension;
    std::string fileName, newPath;     // made when composed
    const std::string* dir = nullptr;  // the new path's directory, when composed
};

class ComposedNames {
public:
    // target: the directory every new path is in (moving and copying); else each entry's own.
    // tags: the files' tags, or null when none were read. files, options, target and tags
    // must outlast the object and stay as they are.
    ComposedNames(const TBrxFiles& files, const OptionsSet& options, const std::optional<SharedText>& target,
                  const ListTags* tags = nullptr);

    // How many records one Compose takes at most.
    static constexpr std::size_t kStretch = 64;
    // Composes the records [begin, end) (end - begin <= kStretch); returns where the stretch
    // ends: just after the first record whose composition failed, else end. Stretches follow
    // each other in list order (numbering per folder counts the entries composed before).
    std::size_t Compose(std::size_t begin, std::size_t end);
    // A record of the last stretch.
    const ComposedName& Of(std::size_t position) const { return names_[position - begin_]; }

private:
    void ComposeOne(std::size_t position);

    const TBrxFiles& files_;
    const OptionsSet& options_;
    const std::optional<SharedText>& target_;
    const ListTags* tags_;
    std::vector<ComposedName> names_;  // reused from stretch to stretch: their strings keep their room
    std::size_t begin_ = 0;
    FolderOrdinals ordinals_;  // with numbering per folder
};

}  // namespace brx
