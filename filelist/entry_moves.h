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

// Makes each entry of files whose file was moved (by one move or a chain of them, taken in
// order) name the place it was moved to last; returns how many entries changed.
std::size_t FollowMoves(TBrxFiles& files, const std::vector<PathMove>& moves);

// Where the files of a list stood before a run, by their identity, to tell after the run
// which of them it moved and where.
class EntryPlaces {
public:
    explicit EntryPlaces(const TBrxFiles& files);
    // The moves of the files whose entries name another place now.
    std::vector<PathMove> MovesSince(const TBrxFiles& files) const;

private:
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> places_;
};

}  // namespace brx
