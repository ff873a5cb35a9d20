#pragma once
// The four resets of an options set.
#include "options/options_record.h"

namespace brx {

void ResetNames(OptionsSet& set);       // "Reset &names"
void ResetDates(OptionsSet& set);       // "Reset &dates"
void ResetAttributes(OptionsSet& set);  // "Reset &attributes"
void ResetAll(OptionsSet& set);         // "&Reset all": the three above, in this order

}  // namespace brx
