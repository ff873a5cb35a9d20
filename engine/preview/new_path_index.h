#pragma once
// The new paths of the records of one preview list, for the preview's conflict test in
// constant time instead of a scan of every record made so far. With folder spellings, two
// paths that name one folder otherwise ("dir/./a", a folder through a symbolic link) are
// one path.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/preview/folder_spellings.h"
#include "engine/preview/position_table.h"
#include "engine/preview/preview.h"

namespace brx {

class NewPathIndex {
public:
    // Indexes every record the list holds now; Add tells of records appended later, of
    // which about toAdd are expected (the table is sized for them once).
    explicit NewPathIndex(const TBrxPrevFiles& records, std::size_t toAdd = 0, FolderSpellings* spellings = nullptr);

    // The record at position was appended; newPath is its NewPath().
    void Add(std::size_t position, std::string_view newPath);
    // True when a record of the list has this new path (compared exactly, apart from the
    // spelling of its folder where the index has folder spellings).
    bool Contains(std::string_view path) const;
    // Asks for the memory Contains(path) reads first, so that a block of lookups waits once.
    void Prefetch(std::string_view path) const { table_.Prefetch(PositionTable<>::HashOf(path)); }

private:
    std::string_view Spelled(std::string_view path) const { return spellings_ ? spellings_->Of(path) : path; }

    const TBrxPrevFiles& records_;
    FolderSpellings* spellings_;
    // The indexed paths of records whose folder is spelled otherwise than the index spells it.
    std::unordered_map<std::size_t, std::string> respelled_;
    PositionTable<> table_;  // eight bytes a slot: a million records hold one and a half million of them
};

// True when record's new path (Dir, '/', file name) is exactly path, without forming it.
bool HasNewPath(const TBrxPrevFile& record, std::string_view path);

}  // namespace brx
