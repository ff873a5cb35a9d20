/*
 * Turns a backslash and three octal digits into one byte: "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a
 * space. A backslash without three such digits is copied unchanged.
 */
#include "platform/mount_field.h"

namespace brx {

std::string UnescapedMountField(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && field.size() - i > 3) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string_view::npos) {
                text += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

}  // namespace brx
