/*
 * Keeps the positions of a preview's records in a hash table keyed by new path. Add and Contains
 * both pass the path through Spelled before hashing it, so that spellings of one folder meet in
 * one slot.
 */
#include "engine/preview/new_path_index.h"

namespace brx {

bool HasNewPath(const TBrxPrevFile& record, std::string_view path) {
    return HasPath(record.Dir, record.BaseName, record.Extension, path);
}

NewPathIndex::NewPathIndex(const TBrxPrevFiles& records, std::size_t toAdd, FolderSpellings* spellings)
    : records_(records), spellings_(spellings), table_(records.Count() + toAdd) {
    for (std::size_t i = 0; i < records.Count(); ++i) Add(i, records.Items(i).NewPath());
}

void NewPathIndex::Add(std::size_t position, std::string_view newPath) {
    const std::string_view spelled = Spelled(newPath);
    // A different data pointer means the path was respelled into a reused buffer, so the text is
    // copied here.
    if (spelled.data() != newPath.data()) respelled_.emplace(position, spelled);
    table_.Insert(PositionTable<>::HashOf(spelled), position);
}

bool NewPathIndex::Contains(std::string_view path) const {
    const std::string_view spelled = Spelled(path);
    return table_.Find(PositionTable<>::HashOf(spelled), [&](std::size_t position) {
        // A respelled record's own fields still give the old spelling, so its stored text is
        // compared instead.
        if (!respelled_.empty())
            if (const auto at = respelled_.find(position); at != respelled_.end()) return at->second == spelled;
        return HasNewPath(records_.Items(position), spelled);
    }) != nullptr;
}

}  // namespace brx
