#pragma once
// What the tool tip of a preview row says will happen to its file, where the row alone does
// not show it: a conflict's outcome, or why the file is left alone.
#include <string>

#include "engine/preview.h"

namespace brx::ui {

// For a record the renaming leaves alone: "Left alone: " and its reason. For a conflict:
// "NAME exists: #n is added" when the record got a conflict suffix, "NAME exists and goes to
// the Trash" when conflicts go to the Trash. Empty for any other record.
std::string RowTipText(const TBrxPrevFile& record, bool recycleOnConflict);

}  // namespace brx::ui
