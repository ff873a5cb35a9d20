#pragma once
// The tags a preview needs of the files of a list, read once per file before the names are
// composed, on the worker pool, and only for options whose patterns or date source need them.
#include <cstddef>
#include <string>
#include <vector>

#include "base/rare_text.h"
#include "engine/compose/compose.h"
#include "filelist/brx_files.h"
#include "metadata/file_tags.h"
#include "options/options_record.h"
#include "platform/user_interface.h"

namespace brx {

// The progress label of reading tags, and the files per block of the pool (a file's tags take
// some tens of microseconds).
inline constexpr const char* kReadingTagsLabel = "Brixtol is reading the files' tags";
inline constexpr std::size_t kTagReadBlock = 16;

// What composing with options reads of the files: the tags of the tokens in the patterns it
// applies and, with rfTakenDate and a date code among them, the moment each file was taken.
TagRequest TagRequestOf(const OptionsSet& options);

// The tags request asks of one entry, their texts made safe in a file name (NameSafeTagText).
FileTags ReadNameSafeTags(const TBrxFile& entry, const TagRequest& request);
// The composition's view of tags, valid while tags lives.
ComposeTags ComposeTagsOf(const FileTags& tags);

class ListTags {
public:
    // Reads request of every entry of files (nothing when request.Any() is false), with the
    // progress "Brixtol is reading the files' tags".
    void Read(const TBrxFiles& files, const TagRequest& request, UserInterface& ui);

    bool Empty() const { return entries_.empty(); }
    // The tags of entry i, valid while this object lives and is not read again.
    ComposeTags Of(std::size_t i) const;
    // Why entry i could not be read, or empty.
    const std::string& Failure(std::size_t i) const { return entries_[i].failure; }
    bool HasTaken(std::size_t i) const { return entries_[i].hasTaken; }
    const TakenTime* Taken(std::size_t i) const { return entries_[i].hasTaken ? &entries_[i].taken : nullptr; }

private:
    // The asked-for tags of one file, one after the other in TagId order, each ended by a NUL
    // (tag texts hold none): a million files of a list cost little more than their texts.
    struct Entry {
        std::string packed;
        RareText failure;
        TakenTime taken;
        bool hasTaken = false;
    };
    std::vector<Entry> entries_;
    TagMask asked_ = 0;
};

}  // namespace brx
