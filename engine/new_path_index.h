#pragma once
// The new paths of the records of one preview list, for the preview's conflict test in
// constant time instead of a scan of every record made so far.
#include <cstddef>
#include <string_view>

#include "engine/position_table.h"
#include "engine/preview.h"

namespace brx {

class NewPathIndex {
public:
    // Indexes every record the list holds now; Add tells of records appended later, of
    // which about toAdd are expected (the table is sized for them once).
    explicit NewPathIndex(const TBrxPrevFiles& records, std::size_t toAdd = 0);

    // The record at position was appended; newPath is its NewPath().
    void Add(std::size_t position, std::string_view newPath);
    // True when a record of the list has this new path (compared exactly).
    bool Contains(std::string_view path) const;
    // Asks for the memory Contains(path) reads first, so that a block of lookups waits once.
    void Prefetch(std::string_view path) const { table_.Prefetch(PositionTable<>::HashOf(path)); }

private:
    const TBrxPrevFiles& records_;
    PositionTable<> table_;  // eight bytes a slot: a million records hold one and a half million of them
};

// True when record's new path (Dir, '/', file name) is exactly path, without forming it.
bool HasNewPath(const TBrxPrevFile& record, std::string_view path);

}  // namespace brx
