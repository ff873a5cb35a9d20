/*
 * Answers whether a new path is taken, from a folder's listing once there is one and from the file
 * system otherwise. Exists and InTheWay split the path at its last slash and count a lookup for
 * the folder; Expect adds announced lookups. Either count can trigger the listing, and FolderOf
 * makes the folder current first, because listing and prefetching read lastDir_.
 */
#include "engine/preview/existing_names.h"

#include <algorithm>

namespace brx {

ExistingNames::Folder& ExistingNames::FolderOf(std::string_view dir) {
    // The records of a list come folder by folder: the last folder is nearly always the one.
    if (last_ && dir == lastDir_) return *last_;
    lastDir_.assign(dir);
    // Pointers to elements of an unordered_map survive rehashing, so last_ stays valid as folders
    // are added.
    last_ = &folders_[lastDir_];
    return *last_;
}

void ExistingNames::ListOnceItPays(Folder& folder) {
    // The larger count decides, not the sum, since an announced lookup is counted again when made:
    // 40 announced and 40 made stay below 64.
    if (folder.tried || std::max(folder.lookups, folder.expected) < kListFrom) return;
    folder.tried = true;
    auto names = std::make_unique<FolderNames>();
    if (fs_.ListNames(lastDir_, *names)) {
        folder.names = std::move(names);
        folder.listed = true;
    }
}

const FolderNames* ExistingNames::ListingFor(const std::string& path, std::size_t slash) {
    Folder& folder = FolderOf(std::string_view(path).substr(0, slash == 0 ? 1 : slash));
    ++folder.lookups;
    ListOnceItPays(folder);
    return folder.listed ? folder.names.get() : nullptr;
}

void ExistingNames::Expect(std::string_view path, std::size_t lookups) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return;
    Folder& folder = FolderOf(path.substr(0, slash == 0 ? 1 : slash));
    folder.expected += lookups;
    ListOnceItPays(folder);
}

void ExistingNames::Prefetch(std::string_view path, bool first) const {
    const std::size_t slash = path.rfind('/');
    if (!last_ || !last_->listed || slash == std::string_view::npos) return;
    if (path.substr(0, slash == 0 ? 1 : slash) != lastDir_) return;
    const std::string_view name = path.substr(slash + 1);
    if (first)
        last_->names->Prefetch(name);
    else
        last_->names->PrefetchListed(name);
}

bool ExistingNames::Exists(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const FolderNames* listing = slash == std::string::npos ? nullptr : ListingFor(path, slash);
    return listing ? listing->Contains(std::string_view(path).substr(slash + 1)) : fs_.Exists(path);
}

bool ExistingNames::InTheWay(const std::string& path, const FileIdentity& own) {
    const std::size_t slash = path.rfind('/');
    const FolderNames* listing = slash == std::string::npos ? nullptr : ListingFor(path, slash);
    if (!listing) return fs_.Exists(path) && !(own.Known() && fs_.Identify(path) == own);
    const std::optional<FileIdentity> listed = listing->Find(std::string_view(path).substr(slash + 1));
    if (!listed) return false;
    if (!own.Known()) return true;
    // A known, different identity in the listing settles it without a system call; an equal or
    // unknown one falls through to Identify.
    if (listed->Known() && *listed != own) return true;
    return fs_.Identify(path) != own;
}

}  // namespace brx
