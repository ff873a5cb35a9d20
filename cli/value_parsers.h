#pragma once
// Values of the options that edit an options set. Each parser throws CliError with a
// one-line message naming the option when the value is malformed or out of range.
#include <cstdint>
#include <optional>
#include <string>

#include "options/increment.h"
#include "platform/filetime.h"

namespace brx::cli {

// "yes" or "no"; no value at all means yes.
bool ParseYesNo(const std::string& option, const std::optional<std::string>& value);

// A whole decimal number within [min, max].
std::int64_t ParseInteger(const std::string& option, const std::string& value, std::int64_t min,
                          std::int64_t max);

// "YYYY-MM-DDTHH:MM:SS" (or a space for the T), a local wall-clock time between
// 1980-01-01T00:00:00 and 2105-12-31T23:59:59, as the FILETIME of those wall-clock fields.
FILETIME ParseLocalTime(const std::string& option, const std::string& value);

// "Y,M,D,h,m,s" with years 0..10, months 0..11, days 0..30, hours 0..23, minutes and
// seconds 0..59.
IncrementAmounts ParseIncrement(const std::string& option, const std::string& value);

// Attribute letters R, A, S, H (either case) as attribute bits; each letter at most once.
std::uint8_t ParseAttributeLetters(const std::string& option, const std::string& letters);

// "+LETTERS" turns attributes on, "-LETTERS" off, in any sequence ("+R-HA").
struct AttributeChange {
    std::uint8_t Mask = 0;   // attributes the change names
    std::uint8_t Value = 0;  // those of them to be on
};
AttributeChange ParseAttributeChange(const std::string& option, const std::string& value);

}  // namespace brx::cli
