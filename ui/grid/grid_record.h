#pragma once
// What one row of a file grid shows, and where the rows come from. The file list windows
// show the entries of a TBrxFiles, the preview window the records of a TBrxPrevFiles; the
// grid reads either through TGridSource, one visible row at a time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/preview.h"
#include "filelist/brx_files.h"
#include "platform/filetime.h"

namespace brx::ui {

// A view of one entry or preview record; valid until its list changes.
struct TGridRecord {
    bool Busy = false;
    bool Conflict = false;  // preview records only: drawn on red
    std::string_view Dir;
    std::string_view BaseName;
    std::string_view Extension;
    std::uint64_t Size = 0;
    std::uint32_t Attributes = 0;
    FILETIME Created = 0;
    FILETIME Accessed = 0;
    FILETIME Written = 0;
};

class TGridSource {
public:
    virtual ~TGridSource() = default;
    virtual std::size_t Count() const = 0;
    virtual TGridRecord Record(std::size_t index) const = 0;
};

TGridRecord GridRecordOf(const TBrxFile& entry);
TGridRecord GridRecordOf(const TBrxPrevFile& record);  // with its conflict mark

// The rows of a file list (TBrxFiles) or of a preview (TBrxPrevFiles).
template <typename List>
class TListSource : public TGridSource {
public:
    explicit TListSource(const List& list) : list_(list) {}
    std::size_t Count() const override { return list_.Count(); }
    TGridRecord Record(std::size_t index) const override { return GridRecordOf(list_.Items(index)); }

private:
    const List& list_;
};

using TFileListSource = TListSource<TBrxFiles>;
using TPreviewListSource = TListSource<TBrxPrevFiles>;

}  // namespace brx::ui
