#include "options/options_record.h"

namespace brx {

// The member initialisers are the first-start values: Digits, Step, Start 1, "Leave files".
TOptionsRecord DefaultOptionsRecord() { return TOptionsRecord{}; }

}  // namespace brx
