#pragma once
// What the tool tip and the "What happens" cell of a preview row say will happen to its file,
// where the row alone does not show it: a conflict's outcome, or why the file is left alone.
#include <string>

#include "engine/preview/preview.h"

namespace brx::ui {

// With "Delete to recycle bin", whose file stands at a conflict's new name.
enum class InTheWayOf {
    Stranger,  // a file the renaming does not touch: it goes to the Trash
    MakesWay,  // a file of this renaming that moves away first: nothing goes to the Trash
    TakenFirst,  // another file of this renaming is given the name first: this one stays
};

// For a record the renaming leaves alone: "Left alone: " and its reason. For a conflict:
// "NAME exists: #n is added" when the record got a conflict suffix; when conflicts go to the
// Trash, what happens by whose file is in the way. Empty for any other record.
std::string RowTipText(const TBrxPrevFile& record, bool recycleOnConflict,
                       InTheWayOf inTheWay = InTheWayOf::Stranger);

}  // namespace brx::ui
