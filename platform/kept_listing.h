#pragma once
// A search's reading of a big folder, kept for the preview that usually follows it: the
// kernel's walk over a folder of a million names is most of the cost of each listing, and the
// preview's table of existing names (FolderNames) needs the same names again.
//
// A kept listing is given out only while its folder has not changed since. Every name added
// to, removed from or renamed in a folder moves the folder's change time, and a change made
// after the listing began carries a time of after it began; so a listing is kept only where
// the folder's change time was already older than any file system's time granularity (a
// second) when the reading began: a later change cannot carry the same time. One listing is
// kept, for one use.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace brx {

class FolderNames;

// Gathers, while a listing reads a folder from its start for another purpose, the names
// FolderNames::Load would, and keeps them when the reading ends well.
class ListingKeeper {
public:
    // dirFd: the folder about to be read.
    explicit ListingKeeper(int dirFd);
    ~ListingKeeper();
    ListingKeeper(const ListingKeeper&) = delete;
    ListingKeeper& operator=(const ListingKeeper&) = delete;

    // Every entry of the reading, in order (directories are passed over here).
    void Add(std::string_view name, std::uint64_t inode, unsigned char type);
    // The reading reached the folder's end without error: keeps the names of a big folder.
    void Keep();

private:
    struct stat folder_ {};
    std::unique_ptr<FolderNames> names_;  // null when nothing is gathered
};

// Moves the kept listing of the folder whose fstat is folder into names, when it is still
// what reading the folder would give; false (names untouched) otherwise.
bool TakeKeptListing(const struct stat& folder, FolderNames& names);

}  // namespace brx
