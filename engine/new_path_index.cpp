/*
 * Finds records by new path through a table of hashes and positions; the paths stay in the
 * records, so the list must outlive the index.
 */
#include "engine/new_path_index.h"

namespace brx {

bool HasNewPath(const TBrxPrevFile& record, std::string_view path) {
    return HasPath(record.Dir, record.BaseName, record.Extension, path);
}

NewPathIndex::NewPathIndex(const TBrxPrevFiles& records, std::size_t toAdd)
    : records_(records), table_(records.Count() + toAdd) {
    for (std::size_t i = 0; i < records.Count(); ++i) Add(i, records.Items(i).NewPath());
}

void NewPathIndex::Add(std::size_t position, std::string_view newPath) {
    table_.Insert(PositionTable<>::HashOf(newPath), position);
}

bool NewPathIndex::Contains(std::string_view path) const {
    // Different paths can share a hash, so each candidate is compared with its record.
    return table_.Find(PositionTable<>::HashOf(path), [&](std::size_t position) {
        return HasNewPath(records_.Items(position), path);
    }) != nullptr;
}

}  // namespace brx
