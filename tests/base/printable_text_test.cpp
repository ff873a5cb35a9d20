#include "base/printable_text.h"

#include <string>

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(PrintableText, Table) {
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"photo 2024.jpg", "photo 2024.jpg"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7"},  // é € 📷
        {"/S:C:\\*.*", "/S:C:\\*.*"},  // a backslash is a character of names like any other
        {"line\r\nRenamed: 99", "line\\r\\nRenamed: 99"},  // a forged summary line stays on its own
        {"tab\there", "tab\\there"},
        {"\x1B]0;title\x07\x1B[2J", "\\x1B]0;title\\x07\\x1B[2J"},  // terminal sequences
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7F", "del\\x7F"},
        {"csi\xC2\x9B" "2J", "csi\\u{009B}2J"},                  // C1 control as UTF-8
        {"rtl\xE2\x80\xAEtxt.exe", "rtl\\u{202E}txt.exe"},       // right-to-left override
        {"latin1 \xE9t\xE9", "latin1 \\xE9t\\xE9"},              // not UTF-8
        {"cut \xE2\x82", "cut \\xE2\\x82"},                      // sequence cut off
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace brx
