#pragma once
// The rows of the preview window: each record with the file's present name beside the new
// one and what happens to the file in words. With "Delete to recycle bin" a conflict is told
// by whose file stands in the way: a file of the same renaming that moves away first (a
// renumbering IMG_0002..IMG_0030 to IMG_0001..IMG_0029) is no conflict, nothing goes to the
// Trash; a file the renaming does not touch goes there.
#include <cstdint>
#include <unordered_map>

#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include "ui/grid/grid_record.h"
#include "ui/preview/row_tip_text.h"

namespace brx::ui {

class PreviewRows : public GridSource {
public:
    // copies: files are copied, so none moves out of another's way.
    PreviewRows(const TBrxFiles& files, const TBrxPrevFiles& records, bool recycleOnConflict, bool copies)
        : files_(files), records_(records), recycle_(recycleOnConflict), copies_(copies) {}

    // Once the preview is built: whose file stands at each conflict's new name. Costs a pass
    // over the records only when conflicts go to the Trash and there are some.
    void Classify();

    std::size_t Count() const override { return records_.Count(); }
    GridRecord Record(std::size_t index) const override;
    bool HasNotes() const override { return true; }

    InTheWayOf InTheWay(const TBrxPrevFile& record) const;
    // The row's tool tip and "What happens" text.
    std::string Note(const TBrxPrevFile& record) const { return RowTipText(record, recycle_, InTheWay(record)); }

private:
    const TBrxFiles& files_;
    const TBrxPrevFiles& records_;
    bool recycle_;
    bool copies_;
    std::unordered_map<std::int32_t, InTheWayOf> inTheWay_;  // entry index -> of a conflict not a stranger's
};

}  // namespace brx::ui
