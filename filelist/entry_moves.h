#pragma once
// Entries that follow their files: after a renaming or an undo every open list shows where
// its files are now, not where they were.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "filelist/brx_files.h"
#include "platform/file_probe.h"

namespace brx {

struct PathMove {
    std::string From, To;
};

// Where each file moved stood before -> where it stands now.
using NewPlaces = std::unordered_map<std::string, std::string>;

// The new places of the files moves moved, taken in order (a file may move several times).
NewPlaces PlacesAfter(const std::vector<PathMove>& moves);

// Makes each entry of files whose file has a new place name it; returns how many changed.
std::size_t FollowToNewPlaces(TBrxFiles& files, const NewPlaces& places);

// Where the files of a list stood before a run, by their identity, to tell after the run
// which of them it moved and where.
class EntryPlaces {
public:
    explicit EntryPlaces(const TBrxFiles& files);
    // The new places of the files whose entries name another place now.
    NewPlaces MovesSince(const TBrxFiles& files) const;

private:
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> places_;
};

}  // namespace brx
