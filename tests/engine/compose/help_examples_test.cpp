// The worked examples of the help file's pages on the pattern language and the date codes:
// every row of their example tables is composed as the program would compose it, and each
// of its patterns passes the options dialog's check.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compose/compose.h"
#include "options/pattern_check.h"
#include "platform/regional_settings.h"

namespace brx {
namespace {

// Replaces each entity until none is left; every replacement shortens the text, so the search can
// start from the front each time and still end. "&amp;" must stay last in the table: "&amp;lt;"
// then becomes the literal text "&lt;", where an earlier turn would let it go on to "<".
std::string Unescape(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : kEntities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), plain);
    return text;
}

// The text of a cell's first <code>, or empty.
std::string CodeOf(const std::string& cell) {
    static const std::regex code("<code>(.*?)</code>");
    std::smatch m;
    return std::regex_search(cell, m, code) ? Unescape(m[1]) : std::string();
}

struct THelpExample {
    std::string settings;  // the row's data-set words
    std::vector<std::string> cells;
};

// A help file that cannot be read gives an empty text and so an empty list, not an error here; the
// test's check on the number of rows catches that.
std::vector<THelpExample> HelpExamples() {
    std::ifstream in(BRX_HELP_FILE);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    // The dot of this grammar matches no line break, so a row is found only if it stands on one
    // line, with these two attributes in this order.
    static const std::regex row("<tr class=\"example\" data-set=\"([^\"]*)\">(.*?)</tr>");
    static const std::regex cell("<td>(.*?)</td>");
    std::vector<THelpExample> examples;
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
        THelpExample example{(*r)[1], {}};
        // A named copy, because the regex iterators point into the string they search and a
        // temporary would be gone before the loop runs.
        const std::string cells = (*r)[2];
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
            example.cells.push_back((*c)[1]);
        examples.push_back(example);
    }
    return examples;
}

FILETIME ParseMoment(const std::string& text) {
    SYSTEMTIME st;
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &st.Year, &st.Month, &st.Day, &st.Hour, &st.Minute, &st.Second);
    FILETIME ft = 0;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(SystemTimeToFileTime(st, ft)) << text;
    return ft;
}

TEST(HelpExamples, ComposeAsTheHelpFileSays) {
    SetRegionalSettings(EnglishRegionalSettings());
    const std::vector<THelpExample> examples = HelpExamples();
    // Without a minimum, a changed table markup that matches no row would let the loop run zero
    // times and pass.
    ASSERT_GE(examples.size(), 15u);
    for (const THelpExample& example : examples) {
        // Cells by index: old name, date code, name pattern, extension pattern, expected new name.
        ASSERT_EQ(example.cells.size(), 5u) << example.settings;
        const std::string oldName = CodeOf(example.cells[0]);
        const std::string expected = CodeOf(example.cells[4]);
        OptionsSet set;
        set.Name = CodeOf(example.cells[2]);
        set.Ext = CodeOf(example.cells[3]);
        // An empty pattern cell means that the row does not change this part.
        set.Set(rfChangeName, !set.Name.empty());
        set.Set(rfChangeExt, !set.Ext.empty());
        TBrxFile entry;
        // The last dot divides the name: "a.b.txt" gives "a.b" and "txt". Without a dot, substr(0,
        // npos) takes the whole name.
        const std::size_t dot = oldName.rfind('.');
        entry.BaseName = oldName.substr(0, dot);
        entry.Extension = dot == std::string::npos ? "" : oldName.substr(dot + 1);
        std::int32_t number = 1;
        std::istringstream words(example.settings);
        for (std::string word; words >> word;) {
            // For "digits=3" this is "3"; in a word without "=", npos + 1 wraps to 0 and the value
            // is the whole word.
            const std::string value = word.substr(word.find('=') + 1);
            if (word == "advanced") set.Set(rfAdvanced, true);
            else if (word == "standard") set.Set(rfAdvanced, false);
            else if (word == "wildcards") set.Set(rfWildcards, true);
            else if (word == "enumerate") set.Set(rfEnumerate, true);
            else if (word == "disregard") set.Set(rfDisregardExt, true);
            else if (word == "lower") set.Options.CaseMode = cmLower;
            else if (word == "words") set.Options.CaseMode = cmTitleEveryWord;
            else if (word.starts_with("digits=")) set.Options.Digits = static_cast<std::uint8_t>(std::stoi(value));
            else if (word.starts_with("number=")) number = std::stoi(value);
            else if (word.starts_with("written=")) entry.Written = ParseMoment(value);
            else if (word == "date") set.DateString = CodeOf(example.cells[1]);
            else ADD_FAILURE() << "unknown setting " << word;
        }
        const PatternSyntax syntax{set.Has(rfAdvanced), set.Has(rfWildcards)};
        EXPECT_TRUE(ValidatePattern(set.Name, syntax)) << set.Name;
        EXPECT_TRUE(ValidatePattern(set.Ext, syntax)) << set.Ext;
        std::string name, ext;
        ComposeNewName(entry, set, number, name, ext);
        EXPECT_EQ(ext.empty() ? name : name + "." + ext, expected) << oldName << " with " << example.settings;
    }
}

}  // namespace
}  // namespace brx
