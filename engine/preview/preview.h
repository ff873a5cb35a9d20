#pragma once
// The preview: one planned change per file of a list (new place, name, times, attributes,
// conflict and busy marks), built before anything on disk changes and carried out by
// ExecuteRenaming.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/compact_text.h"
#include "base/rare_text.h"
#include "base/shared_text.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/file_system.h"
#include "platform/filetime.h"
#include "platform/large_tables.h"
#include "platform/user_interface.h"

namespace brx {

// Held once per entry, beside it: the fields are ordered so that none pads another.
struct TBrxPrevFile {
    std::int32_t Index = 0;  // position of the file's entry in the list when the preview was built
    bool Conflict = false;   // the new path met an existing file or an earlier record's new path
    bool Busy = false;       // in use, or left alone by the renaming
    // The times (dbCreated, dbAccessed, dbWritten) whose set time is no time a file can
    // have; they keep the entry's value, and the renaming reports them as not set.
    std::uint8_t TimesRefused = 0;
    // Reason is only a note on the row ("no date in the file: file time used"): the record is
    // carried out as planned.
    bool ReasonIsNote = false;
    SharedText Dir;          // new directory: no final '/', except the root "/" itself
    CompactText BaseName;    // new base name, conflict suffix included
    SharedText Extension;    // new extension, without its dot
    std::uint64_t Size = 0;  // the entry's size, unchanged
    std::uint32_t Attributes = 0;
    FILETIME Created = 0;  // UTC
    FILETIME Accessed = 0;
    FILETIME Written = 0;
    // Why the preview marked the record busy on its own (a new name that is no usable file
    // name or too long for its folder, a folder that takes no new names, a second entry of
    // one file); empty otherwise. The renaming leaves such a file alone and reports this text.
    RareText Reason;

    // True when the preview left the file alone, for Reason.
    bool LeftAlone() const { return !Reason.empty() && !ReasonIsNote; }
    std::string FileName() const;  // BaseName, plus "." + Extension when there is one
    std::string NewPath() const;   // Dir + "/" + FileName(), no "//" after the root
};

// The preview list; its order is the order of the preview window's rows.
class TBrxPrevFiles {
public:
    void AddCopy(const TBrxPrevFile& record) { items_.push_back(record); }
    TBrxPrevFile& Items(std::size_t index) { return items_[index]; }
    const TBrxPrevFile& Items(std::size_t index) const { return items_[index]; }
    std::size_t Count() const { return items_.size(); }
    void Reserve(std::size_t count) { items_.reserve(count); }

    void Delete(std::size_t index);
    // Removes the records at the given positions (any order, duplicates allowed) in one pass.
    void DeleteMany(const std::vector<std::size_t>& indices) { brx::DeleteMany(items_, indices); }
    // True when some record names the same file: the same Dir and file name, compared
    // exactly ("a.b" with no extension is the same file as "a" with extension "b").
    bool Contains(const TBrxPrevFile& record) const;
    // Stable and ascending (or descending) by one key (skIndex included), see StableSortByKey.
    void Sort(TSortKey key, UserInterface& ui, NameOrder order = NameOrder::Bytes, bool descending = false) {
        StableSortByKey(items_, key, &ui, order, descending);
    }
    // The record at order[k] comes to position k (order: a permutation of the positions).
    void Reorder(const std::vector<std::size_t>& order) { ApplyOrder(items_, order); }
    void FreeAll() { items_.clear(); }

private:
    std::vector<TBrxPrevFile, LargeTableAllocator<TBrxPrevFile>> items_;
};

// The attributes a file of these attributes gets: read-only, archive, system and hidden as
// AttrMask and AttrValue say, every other bit unchanged.
std::uint32_t PlanAttributes(std::uint32_t attributes, const TOptionsRecord& options);

// Appends one record per entry of files, in list order: new names by ComposeNewName with
// consecutive numbers, the target directory, busy and conflict marks, "#n" suffixes with
// "Add suffix (#1)", new times and attributes. Where the patterns or the date source need the
// files' tags, they are read first (progress "Brixtol is reading the files' tags"): a file
// whose tags cannot be read is left alone with the reason, one without a date for a date
// code of "Taken" gets its file time and a note. The disk is examined through fs. Progress
// "Brixtol is preparing name preview"; busy files are told through ui.ShowMessage. Nothing on disk and no entry changes, and the
// options set's three set times are as before when it returns. A composition error
// (BrxError) ends the progress, puts the set times back, keeps the records made so far and
// is rethrown.
void BuildPreview(const TBrxFiles& files, OptionsSet& options, TBrxPrevFiles& prevFiles, FileSystem& fs,
                  UserInterface& ui);

}  // namespace brx
