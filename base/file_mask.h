#pragma once
// Brixtol's file masks: '*' any run, '?' one byte, ASCII letters match regardless of case,
// "*.*" matches every name, a mask ending in '.' matches names without an extension. A final
// ".*" also matches the end of a name without a dot ("pic*.*" takes "picture"), which is how
// "*.*" comes to match every name, as users of the file masks in saved searches expect.
#include <string_view>

namespace brx {

bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace brx
