#pragma once
// An increment of a set time is not a duration: it is the FILETIME of 1980-01-01 00:00:00
// shifted by separate calendar amounts.
#include "platform/filetime.h"

namespace brx {

struct IncrementAmounts {
    int Years = 0;
    int Months = 0;
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    bool operator==(const IncrementAmounts&) const = default;
};

// Fails (returns false) when the amounts do not form a valid calendar moment.
bool EncodeIncrement(const IncrementAmounts& amounts, FILETIME& encoded);
// Decodes; a value that is no valid moment decodes as zero amounts (returns false).
bool DecodeIncrement(FILETIME encoded, IncrementAmounts& amounts);

}  // namespace brx
