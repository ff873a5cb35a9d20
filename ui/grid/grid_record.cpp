/*
 * Copies a file entry or preview record into the common GridRecord; one template serves both, as
 * their shared fields have the same names.
 */
#include "ui/grid/grid_record.h"

namespace brx::ui {

namespace {

template <typename Record>
GridRecord ViewOf(const Record& r) {
    GridRecord view;
    view.Busy = r.Busy;
    view.Dir = r.Dir;
    view.BaseName = r.BaseName;
    view.Extension = r.Extension;
    view.Size = r.Size;
    view.Attributes = r.Attributes;
    view.Created = r.Created;
    view.Accessed = r.Accessed;
    view.Written = r.Written;
    return view;
}

}  // namespace

GridRecord GridRecordOf(const TBrxFile& entry) { return ViewOf(entry); }

GridRecord GridRecordOf(const TBrxPrevFile& record) {
    GridRecord view = ViewOf(record);
    view.Conflict = record.Conflict;
    // Any reason text marks the row; OldName and Note stay empty here.
    view.LeftAlone = !record.Reason.empty();
    return view;
}

}  // namespace brx::ui
