#pragma once
// The ordered file list of one list window. Holds duplicates; order is the order in which
// entries are shown, previewed and renamed.
#include <cstddef>
#include <vector>

#include "filelist/brx_file.h"
#include "filelist/list_order.h"
#include "platform/large_tables.h"

namespace brx {

class TBrxFiles {
public:
    // Appends an entry, returns its index.
    std::size_t Add(const TBrxFile& file);
    std::size_t Add(TBrxFile&& file);
    std::size_t Add(bool busy, std::string dir, std::string baseName, std::string extension,
                    std::uint64_t size, std::uint32_t attributes, FILETIME created,
                    FILETIME accessed, FILETIME written);

    TBrxFile& Items(std::size_t index) { return items_[index]; }
    const TBrxFile& Items(std::size_t index) const { return items_[index]; }
    std::size_t Count() const { return items_.size(); }

    void Delete(std::size_t index);
    // Removes the entries at the given positions (any order, duplicates allowed) in one pass.
    void DeleteMany(const std::vector<std::size_t>& indices) { brx::DeleteMany(items_, indices); }
    // Takes the entry at from out and puts it at position to.
    void Move(std::size_t from, std::size_t to);
    // Stable and ascending (or descending) by one key (skDir..skWritten), see
    // StableSortByKey; ui may be null.
    void Sort(TSortKey key, UserInterface* ui, NameOrder order = NameOrder::Bytes, bool descending = false) {
        StableSortByKey(items_, key, ui, order, descending);
    }
    // The entry at order[k] comes to position k (order: a permutation of the positions).
    void Reorder(const std::vector<std::size_t>& order) { ApplyOrder(items_, order); }
    void FreeAll() { items_.clear(); }
    // Room for count more entries without moving the list again while they are added (where
    // more is needed, at least as much again as it holds: many small calls still grow it in
    // few steps).
    void MakeRoomFor(std::size_t count);

private:
    std::vector<TBrxFile, LargeTableAllocator<TBrxFile>> items_;
};

}  // namespace brx
