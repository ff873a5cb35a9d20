/*
 * Checks how a new file name is built from an old one, from the single text functions up to
 * ComposeNewName, which joins them under the flags of an options set. Tables of inputs and exact
 * results cover wildcards, picked characters, character exchanges, number padding and letter case.
 * Other tests feed very long or self-copying patterns and hold the result to a size limit, a time
 * limit or both. Conversion errors are expected as BrxError with an exact message. The helpers
 * near the middle build entries and options, so that a table row can state flags, patterns and
 * result together.
 */
#include "engine/compose/compose.h"

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compose/date_code.h"
#include "platform/error.h"

namespace brx {
namespace {

// One row for a pattern expansion. ExpandAdvancedTable and the ExpandWildcards examples both use
// it, so it holds nothing that belongs to the advanced codes alone.
struct TextCase {
    std::string source;
    std::string pattern;
    std::string expected;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter of a
// failed case; without it the struct would appear as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.source << "\" with \"" << c.pattern << '"'; }

class ExpandAdvancedTable : public testing::TestWithParam<TextCase> {};

TEST_P(ExpandAdvancedTable, GivesTheResult) {
    // "999" is the number text that <#> puts in, so a row with that code can be told from one that
    // picks characters by position.
    EXPECT_EQ(ExpandAdvanced(GetParam().source, GetParam().pattern, "999"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodesWithoutExchanges, ExpandAdvancedTable,
    testing::Values(TextCase{"page", "picture", "picture"}, TextCase{"page", "pic*", "picpage"},
                    TextCase{"page", "pic????", "pice"}, TextCase{"page", "???pic", "pagpic"},
                    TextCase{"page", "pic<#>*", "pic999page"}, TextCase{"page", "<4:3:2:1>", "egap"},
                    TextCase{"ab", "<0:2:2>", "abb"}, TextCase{"ab", "<9>x", "x"}, TextCase{"ab", "x<3:1>y", "xay"},
                    TextCase{"page", "<2", "a"},
                    // Nothing inserted is scanned again, whatever it holds.
                    TextCase{"a?*", "*?", "a?*"}, TextCase{"*?", "??*", "*?*?"}, TextCase{"<1>", "*<3>", "<1>>"},
                    TextCase{"a\"b:c\"", "*?*", "a\"b:c\"a\"b:c\""}, TextCase{"??", "?x?", "?x"},
                    // A number beyond the text adds nothing, however large; below 1 on no text, too.
                    TextCase{"ab", "<4294967297>", ""}, TextCase{"ab", "<99999999999999999999999999>x", "x"},
                    TextCase{"ab", "<000002>", "b"}, TextCase{"", "<0>x", "x"}, TextCase{"", "?*<1>", ""}));

// A row for exchanges, kept in parts: the test puts the quotes around the codes itself, so the
// rows need no escaped ones.
struct ExchangeCase {
    std::string source;
    std::string before;
    std::vector<std::string> codes;
    bool open = false;  // the last exchange has no closing quote
    std::string after;
    std::string expected;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << '"' << c.source << "\" with";
    for (const auto& code : c.codes) *os << " \"" << code << '"';
}

class ExchangeTable : public testing::TestWithParam<ExchangeCase> {};

// Builds before, then the codes in quotes, then after. Codes {"t:z", "e:9"} followed by "*" make
// the pattern "t:z""e:9"*.
TEST_P(ExchangeTable, GivesTheResult) {
    const ExchangeCase& c = GetParam();
    std::string pattern = c.before;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
        pattern += '"' + c.codes[i];
        // Leaves the quote of the last code open when the row asks for it; what follows would then
        // belong to the exchange. In the row with "pic" in front, the result is just "pic".
        if (!(c.open && i + 1 == c.codes.size())) pattern += '"';
    }
    pattern += c.after;
    EXPECT_EQ(ExpandAdvanced(c.source, pattern, "999"), c.expected) << pattern;
}

INSTANTIATE_TEST_SUITE_P(
    CharacterExchanges, ExchangeTable,
    testing::Values(ExchangeCase{"page", "*", {"a:oo"}, false, "*", "pagepooge"},
                    ExchangeCase{"page", "", {"*:pic"}, false, "", ""},
                    ExchangeCase{"page", "", {"*:pic"}, false, "*", "pic"},
                    ExchangeCase{"page", "pic", {"a:oo"}, true, "", "pic"},
                    ExchangeCase{"page", "", {"a:?"}, false, "*", "ppge"},
                    ExchangeCase{"bigtextfile", "", {"*t:pic"}, false, "*", "picpicfile"},
                    ExchangeCase{"bigtextfile", "", {"?text?:"}, false, "*", "bile"},
                    ExchangeCase{"bigtextfile", "", {"te?xt:pic"}, false, "*", "bigtextfile"},
                    ExchangeCase{"bigtextfile", "", {"te?t:pic"}, false, "*", "bigpicfile"},
                    ExchangeCase{"bigtextfile", "", {"???bi:my"}, false, "*", "mygtextfile"},
                    ExchangeCase{"bigtextfile", "", {"t:z", "e:9"}, false, "*", "bigz9xzfil9"},
                    ExchangeCase{"bigtextfile", "", {"e:z"}, false, "<#>?", "999t"},
                    ExchangeCase{"bigtextfile", "", {"text:**<#>"}, false, "*", "bigbigtextfilebigtextfile999file"},
                    ExchangeCase{"ababac", "", {"abac:xxx"}, false, "*", "ababac"},
                    ExchangeCase{"abcbd", "", {"b*d:Q"}, false, "*", "aQ"},
                    ExchangeCase{"abc", "", {"?:x"}, false, "*", "xxx"},
                    ExchangeCase{"abc", "", {"*?:x"}, false, "*", "axbxcx"},
                    ExchangeCase{"aXa", "", {"a:*"}, false, "*", "aXaXaXaXa"},
                    // Leading question marks reach back into text that an earlier occurrence inserted.
                    ExchangeCase{"abb", "", {"?b:xyz"}, false, "*", "xyxyz"},
                    // No colon, or an empty search part: nothing is exchanged.
                    ExchangeCase{"page", "", {"page"}, false, "*", "page"},
                    ExchangeCase{"page", "", {":x"}, false, "*", "page"},
                    // Letter case counts.
                    ExchangeCase{"Page", "", {"p:x"}, false, "*", "Page"},
                    // A final '?' after leading ones takes only the characters that remain.
                    ExchangeCase{"xaby", "", {"?ab?:Z"}, false, "*", "Z"},
                    ExchangeCase{"xxaby", "", {"??ab?:Z"}, false, "*", "Z"},
                    ExchangeCase{"xxabyz", "", {"??ab?:Z"}, false, "*", "Z"},
                    // The replacement's wildcards copy the working text, not what it matched.
                    ExchangeCase{"a?b", "", {"?:*"}, false, "<3>", "b"}));

// Each 'a' is replaced by two copies of the working text as it stands, so a length s becomes 3s -
// 1: 40, 119, 356, 1067. Without a stop, 40 such steps would use up any memory. The test asks for
// some growth, at most 64 KiB and a quick end, but not for an exact text.
TEST(ExchangeCharacters, StopsGrowingTextThatCopiesItself) {
    const std::string source(40, 'a');
    const auto started = std::chrono::steady_clock::now();
    const std::string result = ExchangeCharacters(source, "a:**");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_GT(result.size(), source.size());
    EXPECT_LE(result.size(), 64u * 1024u);
}

// Moving the rest of the text at each of 300,000 matches would mean tens of billions of byte
// moves, which the time limit would show. The second call covers the empty replacement, where the
// text shrinks at each match.
TEST(ExchangeCharacters, ReplacesEveryOccurrenceOfALongTextInLinearTime) {
    const std::string source(300'000, 'a');
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ExchangeCharacters(source, "a:b"), std::string(300'000, 'b'));
    EXPECT_EQ(ExchangeCharacters(source, "a:"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Pieces between colons must be digits alone: signs and spaces, which common conversions accept,
// are refused, and so is an empty piece before or after a colon. The message quotes the failing
// piece, not the whole code, so "1:2:x" names 'x'.
TEST(PickCharacters, RefusesPiecesThatAreNoWholeNumber) {
    struct Case {
        const char* code;
        const char* piece;
    };
    const Case cases[] = {{"", ""},     {"1:", ""},   {":1", ""}, {"+1", "+1"}, {"-1", "-1"}, {" 1", " 1"},
                          {"1 ", "1 "}, {"a", "a"},   {"*", "*"}, {"?", "?"},   {"1:2:x", "x"}};
    for (const Case& c : cases) {
        try {
            PickCharacters("abc", c.code);
            // Reached only when no exception came. It records the failure without throwing, so the
            // loop goes on with the next code.
            ADD_FAILURE() << "accepted <" << c.code << ">";
        } catch (const BrxError& e) {
            EXPECT_EQ(e.what(), std::string("'") + c.piece + "' is not a valid integer value") << c.code;
        }
    }
}

// A '?' works by position here as well: in "?pic?0015" the second one stands at the fifth place
// and takes the 'h' of "beach". "lake" has four characters, so there it adds nothing and the
// result is "lpic0018".
TEST(ExpandWildcards, Examples) {
    const TextCase cases[] = {
        {"beach", "?pic?0015", "bpich0015"}, {"lake", "?pic?0018", "lpic0018"},
        {"tower", "?pic?0021", "tpicr0021"}, {"jpg", "pic.*", "pic.jpg"},
        {"beach", "pic.*", "pic.beach"},     {"page", "*?", "page"},
        // A source holding wildcards is copied, never expanded again.
        {"x?", "*?", "x?"},                  {"??", "*??", "??"},
        {"?*", "??", "?*"},                  {"", "a?b*", "ab"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ExpandWildcards(c.source, c.pattern), c.expected) << c.pattern;
}

// The first 100,000 question marks copy the source and the rest lie beyond its end, so the result
// equals the source. Both expanders get the same pattern, and work that grew with the square of
// the length would miss the limit.
TEST(ExpandWildcards, LongPatternsFinishQuickly) {
    const std::string source(100'000, 'x');
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ExpandWildcards(source, std::string(200'000, '?')), source);
    EXPECT_EQ(ExpandAdvanced(source, std::string(200'000, '?'), ""), source);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Zeros fill up to the wanted width, but nine at most: 5 at width 12 gets nine zeros and ends ten
// characters long. The sign counts as a character and the zeros go before it, so -5 at width 4 is
// "00-5". A number longer than the width is never cut.
TEST(FormatNumberText, PadsWithAtMostNineZeros) {
    struct Case {
        std::int32_t number;
        int digits;
        const char* expected;
    };
    const Case cases[] = {{7, 3, "007"},          {15, 4, "0015"},     {12345, 3, "12345"},
                          {5, 12, "0000000005"},  {0, 1, "0"},         {-5, 4, "00-5"},
                          {INT_MAX, 9, "2147483647"}, {INT_MIN, 1, "-2147483648"}, {INT_MIN, 255, "000000000-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(FormatNumberText(c.number, c.digits), c.expected) << c.number;
}

// Letters after the start of a word are lowered, so "DSC" becomes "Dsc". A space, a hyphen and an
// opening parenthesis start a new word, an underscore does not. A letter that is the last
// character of the text stays small even after a space, as in "A b". The bytes of non-ASCII
// letters pass through unchanged.
TEST(ApplyTitleCase, Examples) {
    struct Case {
        const char* text;
        bool everyWord;
        const char* expected;
    };
    const Case cases[] = {{"my holiday photo", false, "My holiday photo"},
                          {"my holiday photo", true, "My Holiday Photo"},
                          {"x-ray_file", true, "X-Ray_file"},
                          {"a b", true, "A b"},
                          {"DSC 2001 (copy) a", true, "Dsc 2001 (Copy) a"},
                          {"", true, ""},
                          {"\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89", true, "\xc3\xa9t\xc3\xa9 \xc3\x89t\xc3\x89"}};
    for (const Case& c : cases) EXPECT_EQ(ApplyTitleCase(c.text, c.everyWord), c.expected) << c.text;
}

TBrxFile Entry(const std::string& base, const std::string& ext) {
    TBrxFile entry;
    entry.Dir = "/photos";
    entry.BaseName = base;
    entry.Extension = ext;
    return entry;
}

// The two results of ComposeNewName in one value, so that a single EXPECT_EQ compares both and a
// failure shows both.
struct Composed {
    std::string name;
    std::string ext;
    bool operator==(const Composed&) const = default;
};

void PrintTo(const Composed& c, std::ostream* os) { *os << '"' << c.name << "\" . \"" << c.ext << '"'; }

// Drops the return value, which tells whether the name is complete; StopsGrowingPastAnyFileName
// calls ComposeNewName directly to check it.
Composed Compose(const TBrxFile& entry, const OptionsSet& options, std::int32_t number) {
    Composed out;
    ComposeNewName(entry, options, number, out.name, out.ext);
    return out;
}

// The default of one digit means no padding. Digits is stored in a byte, so a value above 255
// would wrap.
OptionsSet Options(std::uint32_t flags, const std::string& name, const std::string& ext, int digits = 1) {
    OptionsSet options;
    options.Options.Flags = flags;
    options.Options.Digits = static_cast<std::uint8_t>(digits);
    options.Name = name;
    options.Ext = ext;
    return options;
}

// With wildcards, "?pic?" on "beach" gives "bpich", and enumeration appends 15 in four digits:
// "bpich0015". The advanced method appends nothing; its number goes where <#> stands, and without
// rfEnumerate that code is empty. An empty name, or one that starts with a dot, gets a leading
// underscore. With rfDisregardExt the old extension joins the name, the new one stays empty even
// if the options give one, and "README" gets no trailing dot.
TEST(ComposeNewName, StandardMethod) {
    struct Case {
        OptionsSet options;
        TBrxFile entry;
        std::int32_t number;
        Composed expected;
    };
    const std::uint32_t enumName = rfEnumerate | rfChangeName;
    const std::uint32_t wild = enumName | rfChangeExt | rfWildcards;
    const Case cases[] = {
        {Options(enumName, "pic", "", 4), Entry("beach", "jpg"), 0, {"pic0000", "jpg"}},
        {Options(enumName, "pic", "", 4), Entry("lake", "gif"), 4, {"pic0004", "gif"}},
        {Options(enumName, "pic", "", 4), Entry("tower", "bmp"), 8, {"pic0008", "bmp"}},
        {Options(enumName | rfChangeExt, "pic", "pic", 3), Entry("beach", "jpg"), 15, {"pic015", "pic"}},
        {Options(enumName | rfChangeExt, "pic", "pic", 3), Entry("tower", "bmp"), 21, {"pic021", "pic"}},
        {Options(rfChangeName | rfWildcards, "pic.*", ""), Entry("beach", "jpg"), 1, {"pic.beach", "jpg"}},
        {Options(wild, "?pic?", "pic.*", 4), Entry("beach", "jpg"), 15, {"bpich0015", "pic.jpg"}},
        {Options(wild, "?pic?", "pic.*", 4), Entry("lake", "gif"), 18, {"lpic0018", "pic.gif"}},
        {Options(wild, "?pic?", "pic.*", 4), Entry("tower", "bmp"), 21, {"tpicr0021", "pic.bmp"}},
        {Options(rfChangeName | rfAdvanced, "pic<#>", ""), Entry("beach", "jpg"), 7, {"pic", "jpg"}},
        {Options(rfEnumerate | rfChangeName | rfAdvanced, "pic<#>", ""), Entry("beach", "jpg"), 7, {"pic7", "jpg"}},
        {Options(rfChangeName, "", ""), Entry("beach", "jpg"), 1, {"_", "jpg"}},
        {Options(rfChangeName, ".hidden", ""), Entry("beach", "jpg"), 1, {"_.hidden", "jpg"}},
        {Options(rfDisregardExt, "", "x"), Entry("archive.tar", "gz"), 1, {"archive.tar.gz", ""}},
        {Options(rfDisregardExt | rfChangeName | rfChangeExt | rfAdvanced, "*_old", "x"), Entry("archive.tar", "gz"),
         1, {"archive.tar.gz_old", ""}},
        {Options(rfDisregardExt, "", ""), Entry("README", ""), 1, {"README", ""}},
        // An old name with wildcard or date characters in it stays what it is.
        {Options(0, "", ""), Entry("a|b?*", "c|d"), 1, {"a|b?*", "c|d"}},
        {Options(rfChangeName | rfWildcards, "*?", ""), Entry("x?", "y"), 1, {"x?", "y"}},
        {Options(rfChangeName | rfChangeExt | rfWildcards, "*_old", "?*"), Entry("a|b", "|c"), 1, {"a|b_old", "||c"}},
        {Options(rfChangeName | rfAdvanced, "\"|:-\"*<2>", ""), Entry("a|b", "c"), 1, {"a-b-", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Compose(c.entry, c.options, c.number), c.expected) << c.options.Name;
}

// No new name is set, so the mode works on the old one. Only ASCII letters change: the two bytes
// of the accented letter stay as they are even in upper case. Both title modes write the extension
// in small letters, and the unknown mode 9 acts like cmUnchanged.
TEST(ComposeNewName, CaseModes) {
    struct Case {
        std::uint8_t mode;
        Composed expected;
    };
    const Case cases[] = {{cmUnchanged, {"my caf\xc3\xa9 Photo", "JpG"}}, {cmUpper, {"MY CAF\xc3\xa9 PHOTO", "JPG"}},
                          {cmLower, {"my caf\xc3\xa9 photo", "jpg"}},     {cmTitle, {"My caf\xc3\xa9 photo", "jpg"}},
                          {cmTitleEveryWord, {"My Caf\xc3\xa9 Photo", "jpg"}}, {9, {"my caf\xc3\xa9 Photo", "JpG"}}};
    for (const Case& c : cases) {
        OptionsSet options;
        options.Options.CaseMode = c.mode;
        EXPECT_EQ(Compose(Entry("my caf\xc3\xa9 Photo", "JpG"), options, 1), c.expected) << int(c.mode);
    }
}

// The name pattern is valid and the bad piece stands in the extension pattern, so an error there
// must also reach the caller.
TEST(ComposeNewName, ConversionErrorStopsTheComposition) {
    const OptionsSet options = Options(rfChangeName | rfChangeExt | rfAdvanced, "*", "<1:x>");
    std::string name;
    std::string ext;
    EXPECT_THROW(
        {
            try {
                ComposeNewName(Entry("page", "jpg"), options, 1, name, ext);
            } catch (const BrxError& e) {
                EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
                // Thrown on so that EXPECT_THROW still sees the exception; the inner catch is
                // there just to compare the message.
                throw;
            }
        },
        BrxError);
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

// Patterns that would make names of megabytes stop at kMaxComposedLength and say so; the
// date text is made once per file, however many date codes the pattern holds.
TEST(ComposeNewName, StopsGrowingPastAnyFileName) {
    TBrxFile entry;
    entry.BaseName = "page";
    entry.Extension = "jpg";
    entry.Written = 0x01BE302801CD2800ULL;  // 1998-12-25 17:00 UTC
    struct Case {
        const char* what;
        bool advanced;
        std::string name, dateString;
        bool complete;
    };
    // 100,000 bars at eight characters would make 800,000, and as many stars on "page" 400,000. In
    // the last row 1,000 bars at two characters make 2,000, which must come out whole.
    const Case cases[] = {
        {"many date codes", false, std::string(100'000, '|'), "yyyymmdd", false},
        {"many stars", true, std::string(100'000, '*'), "", false},
        {"a long plain pattern", false, std::string(kMaxComposedLength + 1, 'n'), "", false},
        {"date codes that just fit", false, std::string(1000, '|'), "yy", true},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        options.Set(rfChangeName, true);
        options.Set(rfAdvanced, c.advanced);
        options.Name = c.name;
        options.DateString = c.dateString;
        std::string name, ext;
        for (int file = 0; file < 50; ++file) {
            // The result is false when the name was cut short. The same strings are passed for all
            // 50 files, so text left over from the file before would show as a wrong length or
            // content.
            EXPECT_EQ(ComposeNewName(entry, options, file, name, ext), c.complete) << c.what;
            // The bound leaves room for one whole date text past the limit.
            EXPECT_LE(name.size(), kMaxComposedLength + kMaxDateTextLength) << c.what;
        }
        if (c.complete) {
            std::string expected;
            for (int i = 0; i < 1000; ++i) expected += "98";
            EXPECT_EQ(name, expected);
        }
    }
    // Unbounded, 50 files of 100,000 date codes took tens of seconds and gigabytes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace brx
