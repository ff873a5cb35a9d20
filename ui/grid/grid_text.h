#pragma once
// The texts of the size, attribute and time cells, formatted with the regional settings.
#include <cstdint>
#include <string>

#include "platform/filetime.h"
#include "platform/regional_settings.h"

namespace brx::ui {

// Shown instead of size, attributes and times of a busy entry.
inline constexpr const char* kBusyCellText = "???";

// Below 5120 in bytes ("5,119 b"), up to 5 MiB in kilobytes ("5,120 Kb"), above in
// megabytes ("5 Mb"); divisions rounded to the nearest, halves up.
std::string FormatGridSize(std::uint64_t size, const RegionalSettings& settings);
// Four characters R A S H, each "_" when its attribute is off: "RA__".
std::string FormatGridAttributes(std::uint32_t attributes);
// The UTC calendar fields of the time, unconverted: short date, a space, long time.
// Empty for a time beyond what calendar fields can hold.
std::string FormatGridTime(FILETIME time, const RegionalSettings& settings);

}  // namespace brx::ui
