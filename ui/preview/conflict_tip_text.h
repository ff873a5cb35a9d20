#pragma once
// What the tool tip of a conflict row in the preview says will happen to it.
#include <string>

#include "engine/preview.h"

namespace brx::ui {

// "NAME exists: #n is added" when the record got a conflict suffix, "NAME exists and goes
// to the Trash" when conflicts go to the Trash; empty for a record without conflict.
std::string ConflictTipText(const TBrxPrevFile& record, bool recycleOnConflict);

}  // namespace brx::ui
