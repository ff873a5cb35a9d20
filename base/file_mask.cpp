#include "base/file_mask.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_case.h"

namespace brx {

namespace {

// '*' and '?' matching with backtracking to the last '*' only: O(name * mask) at worst,
// never exponential, however many stars the mask holds.
bool GlobMatch(std::string_view name, std::string_view mask) {
    std::size_t i = 0, j = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (i < name.size()) {
        if (j < mask.size() && mask[j] == '*') {
            star = j++;
            resume = i;
            // After the last star, plain bytes can match only the name's end.
            const std::string_view rest = mask.substr(j);
            if (std::none_of(rest.begin(), rest.end(), [](char c) { return c == '*' || c == '?'; }))
                return name.size() - i >= rest.size() && EqualIgnoringAsciiCase(name.substr(name.size() - rest.size()), rest);
        } else if (j < mask.size() && (mask[j] == '?' || AsciiLower(mask[j]) == AsciiLower(name[i]))) {
            ++i;
            ++j;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < mask.size() && mask[j] == '*') ++j;
    return j == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view m) {
    const bool hasDot = name.find('.') != std::string_view::npos;
    if (m.size() >= 2 && m.substr(m.size() - 2) == ".*")
        return GlobMatch(name, m) || (!hasDot && GlobMatch(name, m.substr(0, m.size() - 2)));
    if (!m.empty() && m.back() == '.') {
        // Only names without an extension: no dot at all, or a dot as the last byte.
        if (!hasDot) return GlobMatch(name, m.substr(0, m.size() - 1));
        return name.back() == '.' && GlobMatch(name, m);
    }
    return GlobMatch(name, m);
}

}  // namespace brx
