#pragma once
// The new paths of the records of one preview list, for the preview's conflict test in
// constant time instead of a scan of every record made so far.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

private:
    // Eight bytes a slot: a preview of a million records holds two million of them.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t positionPlusOne = 0;  // 0: empty
    };
    void Insert(std::uint32_t hash, std::uint32_t position);
    void Grow();

    const TBrxPrevFiles& records_;
    std::vector<Slot> slots_;  // open addressing, linear probing, size a power of two
    std::size_t used_ = 0;
};

// True when record's new path (Dir, '/', file name) is exactly path, without forming it.
bool HasNewPath(const TBrxPrevFile& record, std::string_view path);

}  // namespace brx
