#pragma once
// An increment of a set time is not a duration: it is the FILETIME of 1980-01-01 00:00:00
// shifted by separate calendar amounts.
#include "platform/filetime.h"

namespace brx {

struct TIncrement {
    int Years = 0;
    int Months = 0;
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    bool operator==(const TIncrement&) const = default;
};

// Fails (returns false) when the amounts do not form a valid calendar moment.
bool EncodeIncrement(const TIncrement& amounts, FILETIME& encoded);
// Decodes; a value that is no valid moment decodes as zero amounts (returns false).
bool DecodeIncrement(FILETIME encoded, TIncrement& amounts);

}  // namespace brx
