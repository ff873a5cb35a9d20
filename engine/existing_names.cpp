#include "engine/existing_names.h"

namespace brx {

namespace {

// Below this many lookups in one folder the listing costs more than it saves.
constexpr std::size_t kListFrom = 64;

}  // namespace

ExistingNames::Folder& ExistingNames::FolderOf(std::string_view dir) {
    // The records of a list come folder by folder: the last folder is nearly always the one.
    if (last_ && dir == lastDir_) return *last_;
    lastDir_.assign(dir);
    // The pointer stays good as folders_ grows, since an unordered_map does not move its elements.
    last_ = &folders_[lastDir_];
    return *last_;
}

bool ExistingNames::Exists(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return fs_.Exists(path);
    Folder& folder = FolderOf(std::string_view(path).substr(0, slash == 0 ? 1 : slash));
    if (!folder.listed && ++folder.lookups == kListFrom) {
        auto names = std::make_unique<FolderNames>();
        if (fs_.ListNames(lastDir_, *names)) {
            folder.names = std::move(names);
            folder.listed = true;
        }
    }
    if (!folder.listed) return fs_.Exists(path);
    return folder.names->Contains(std::string_view(path).substr(slash + 1));
}

}  // namespace brx
