#include "base/natural_order.h"

#include <cstddef>

#include "base/ascii_case.h"

namespace brx {

namespace {

struct DigitRun {
    std::size_t zeros = 0;            // leading zeros
    std::string_view significant;     // the digits after them ("" for a run of zeros)
};

DigitRun TakeRun(std::string_view text, std::size_t& at) {
    DigitRun run;
    while (at < text.size() && text[at] == '0') ++run.zeros, ++at;
    const std::size_t begin = at;
    while (at < text.size() && IsAsciiDigit(text[at])) ++at;
    run.significant = text.substr(begin, at - begin);
    return run;
}

}  // namespace

int CompareNaturally(std::string_view a, std::string_view b, bool foldCase) {
    std::size_t i = 0, j = 0;
    int zerosTie = 0;  // the first pair of equal numbers written with different leading zeros
    while (i < a.size() && j < b.size()) {
        if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
            const DigitRun x = TakeRun(a, i);
            const DigitRun y = TakeRun(b, j);
            // Without leading zeros the longer run is the greater number.
            if (x.significant.size() != y.significant.size())
                return x.significant.size() < y.significant.size() ? -1 : 1;
            if (const int digits = x.significant.compare(y.significant); digits != 0) return digits;
            if (zerosTie == 0 && x.zeros != y.zeros) zerosTie = x.zeros < y.zeros ? -1 : 1;
            continue;
        }
        const auto x = static_cast<unsigned char>(foldCase ? AsciiUpper(a[i]) : a[i]);
        const auto y = static_cast<unsigned char>(foldCase ? AsciiUpper(b[j]) : b[j]);
        if (x != y) return x < y ? -1 : 1;
        ++i, ++j;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;  // the shorter first
    if (zerosTie != 0) return zerosTie;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace brx
