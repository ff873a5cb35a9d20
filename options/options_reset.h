#pragma once
// The four resets of an options set.
#include "options/options_record.h"

namespace brx {

void ResetNames(TFiles& set);       // "Reset &names"
void ResetDates(TFiles& set);       // "Reset &dates"
void ResetAttributes(TFiles& set);  // "Reset &attributes"
void ResetAll(TFiles& set);         // "&Reset all": the three above, in this order

}  // namespace brx
