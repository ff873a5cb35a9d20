#pragma once
// Advancing an options set's set time by its increment from one file to the next.
#include "platform/filetime.h"

namespace brx {

// Adds the increment step (calendar amounts, encoded as 1980-01-01 shifted by them) to
// localTime, carrying between fields: years and months first (a day beyond the new month's
// end becomes its last day), then days, hours, minutes and seconds as one span of time.
// Milliseconds stay. An increment that decodes to no amounts adds nothing. Returns false,
// localTime untouched, when the result would leave the calendar's range.
bool AdvanceSetTime(FILETIME& localTime, FILETIME step);

}  // namespace brx
