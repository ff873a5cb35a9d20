#pragma once
// What one row of a file grid shows, and where the rows come from. The file list windows
// show the entries of a TBrxFiles, the preview window the records of a TBrxPrevFiles; the
// grid reads either through GridSource, one visible row at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include "metadata/file_tags.h"
#include "platform/filetime.h"

namespace brx::ui {

// A view of one entry or preview record; valid until its list changes.
struct GridRecord {
    bool Busy = false;
    bool Conflict = false;  // preview records only: drawn on red
    bool LeftAlone = false;  // preview records only: the renaming will not touch the file
    std::string_view Dir;
    std::string_view BaseName;
    std::string_view Extension;
    std::uint64_t Size = 0;
    std::uint32_t Attributes = 0;
    FILETIME Created = 0;
    FILETIME Accessed = 0;
    FILETIME Written = 0;
    // Preview rows only, filled by their source: the file's name now, and what happens to it
    // in words (why it is left alone, what a conflict comes to); empty elsewhere.
    std::string OldName;
    std::string Note;
};

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual std::size_t Count() const = 0;
    virtual GridRecord Record(std::size_t index) const = 0;
    // Whether the rows carry OldName and Note (the preview's "Old name" and "What happens").
    virtual bool HasNotes() const { return false; }
    // The taken time of a row for the "Taken" column, null for none; set by the owner of the
    // grid, which reads the times before it shows the column.
    std::function<const TakenTime*(std::size_t index)> TakenOf;
};

GridRecord GridRecordOf(const TBrxFile& entry);
GridRecord GridRecordOf(const TBrxPrevFile& record);  // with its conflict and left-alone marks

// The rows of a file list (TBrxFiles) or of a preview (TBrxPrevFiles).
template <typename List>
class ListSource : public GridSource {
public:
    explicit ListSource(const List& list) : list_(list) {}
    std::size_t Count() const override { return list_.Count(); }
    GridRecord Record(std::size_t index) const override { return GridRecordOf(list_.Items(index)); }

private:
    const List& list_;
};

using FileListSource = ListSource<TBrxFiles>;
using PreviewListSource = ListSource<TBrxPrevFiles>;

}  // namespace brx::ui
