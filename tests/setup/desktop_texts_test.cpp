/*
 * Checks the texts written into desktop files and shell commands, above all their quoting.
 * Expected strings cover the single escaping rules, and real programs cover the rest: a shell must
 * read a quoted word back unchanged, and desktop-file-validate must accept the generated entries.
 * An Exec line passes through two layers, first the quoting of the argument and then the escaping
 * of the value in the file, so its backslashes are doubled twice.
 */
#include "setup/toolbox/desktop_texts.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/spawn_program.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

using test::ShellWord;
using test::TempDir;

// The output of a shell command line.
std::string Shell(const std::string& command) {
    std::string out;
    // If the pipe can't be opened the result is an empty string. Error output is not captured
    // unless the command redirects it.
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

TEST(ExecArgument, QuotesOnlyWhatTheDesktopEntryRulesReserve) {
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/brixtol/brixtol", "/opt/brixtol/brixtol"},
        {"/home/me/My Programs/brixtol", "\"/home/me/My Programs/brixtol\""},
        {"/a\"b", "\"/a\\\"b\""},
        {"/cost$HOME/`x`", "\"/cost\\$HOME/\\`x\\`\""},
        {"/back\\slash", "\"/back\\\\slash\""},
        {"/100%/b", "/100%%/b"},
        {"", "\"\""},
    };
    for (const auto& [argument, expected] : cases) EXPECT_EQ(ExecArgument(argument), expected) << argument;
    // This variant escapes the same characters but adds no surrounding quotes, even when the text
    // has a space.
    EXPECT_EQ(ExecQuotedText("/a b/100%/$x"), "/a b/100%%/\\$x");
    // A desktop file stores the line once more escaped.
    EXPECT_EQ(EntryValue("\"/a\\\\b\"\nx"), "\"/a\\\\\\\\b\"\\nx");
}

TEST(ShellQuotedText, ReadsBackAsTheSameWordInAShell) {
    // Unquoted, these words would be split, expanded or matched against file names. printf %s adds
    // no newline, so the output can be compared exactly.
    for (const std::string word : {"plain", "with space", "it's", "$HOME and `date`", "a\"b\\c", "*.*"})
        EXPECT_EQ(Shell("printf %s " + ShellWord(word)), word);
}

TEST(DesktopEntries, AreValidForAProgramPathWithSpaces) {
    const std::string validator = FindProgram("desktop-file-validate");
    if (validator.empty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    TempDir dir;
    const std::string program = "/home/me/My \"Programs\"/brixtol";
    for (const auto& [name, text] : {std::pair{"com.tarmelon.Brixtol.desktop", MenuEntryText(program)},
                                     {kListEntryId, ListFileEntryText(program)},
                                     {kSettingsEntryId, SettingsFileEntryText(program)},
                                     {kAutostartEntry, AutostartEntryText("/b/dirsweep", "/c/x.desktop", "/a b")}}) {
        const std::string file = dir.write(name, text);
        // The validator prints nothing for a valid file, so any output, errors included, is a
        // failure.
        EXPECT_EQ(Shell(validator + " " + ShellWord(file) + " 2>&1"), "") << text;
    }
    // The quote in the folder name becomes \" for the Exec line, and the file's own escaping then
    // doubles that backslash.
    EXPECT_NE(ListFileEntryText(program).find("Exec=\"/home/me/My \\\\\"Programs\\\\\"/brixtol\" /L:%f\n"),
              std::string::npos);
    EXPECT_NE(SettingsFileEntryText("/p/brixtol").find("Exec=/p/brixtol /O:%f\n"), std::string::npos);
}

}  // namespace
}  // namespace brx::setup
