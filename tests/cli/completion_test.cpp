// The manual page and the shell completions made from the option table: every option of
// --help is in the manual page, and bash, zsh and fish load their scripts and complete options.
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include "tests/cli/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

const std::string kDocs = BRX_CLI_DOCS_DIR;

std::string Read(const std::string& path) { return ReadWholeFile(path); }

// The output of a shell script run with shell (with its arguments, which read no
// configuration); "" when the shell is missing.
std::string RunShell(const std::string& shell, const std::string& script) {
    TempDir tmp;
    const std::string file = tmp.write("script", script), out = tmp.file("out");
    // A home of its own: nothing of the shells' is written into the user's.
    const std::string home = "HOME=" + tmp.mkdir("home") + " XDG_CONFIG_HOME=" + tmp.file("home") +
                             " XDG_DATA_HOME=" + tmp.file("home") + " ";
    const std::string command = "command -v " + shell.substr(0, shell.find(' ')) + " >/dev/null || exit 77; " +
                                home + shell + " " + file + " >" + out + " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    if (WEXITSTATUS(status) == 77) return "";
    return Read(out);
}

std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("--([a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[1]);
    return options;
}

TEST(CliManualPage, NamesEveryOptionOfTheHelpAndTheSectionsAUserLooksFor) {
    TempDir tmp;
    const CliResult help = RunCli(tmp.mkdir("registry"), {"--help"});
    ASSERT_EQ(help.status, 0);
    std::string page = Read(kDocs + "/brixtol-cli.1");
    // roff writes a hyphen as \-.
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const std::set<std::string> inHelp = LongOptions(help.out);
    const std::set<std::string> inPage = LongOptions(page);
    EXPECT_GT(inHelp.size(), 40u);
    for (const std::string& option : inHelp) EXPECT_TRUE(inPage.count(option)) << "--" << option;
    for (const char* short_ : {"\\fB-h\\fR", "\\fB-V\\fR", "\\fB-n\\fR"}) EXPECT_NE(page.find(short_), std::string::npos);
    for (const char* section : {".SH SYNOPSIS", ".SH ENVIRONMENT", ".SH FILES", ".SH EXIT STATUS", ".SH SWITCHES"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}

TEST(CliCompletion, BashCompletesOptionsTheirValuesAndFiles) {
    TempDir tmp;
    tmp.write("holiday.jpg");
    const std::string script = "cd " + tmp.path() + "\nsource " + kDocs + R"sh(/bash/brixtol-cli
complete -p brixtol-cli
try() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _brixtol_cli; echo "[$*] ${COMPREPLY[*]}"; }
try brixtol-cli --dry
try brixtol-cli --form
try brixtol-cli --format = c
try brixtol-cli --format =
try brixtol-cli --case u
try brixtol-cli --name=x hol
try brixtol-cli -- --na
)sh";
    const std::string out = RunShell("bash --norc --noprofile", script);
    ASSERT_NE(out, "") << "bash is missing";
    EXPECT_NE(out.find("complete -F _brixtol_cli brixtol-cli"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --dry] --dry-run\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --form] --format=\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --format = c] csv\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --format =] table tsv csv json\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --case u] unchanged upper\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli --name=x hol] holiday.jpg\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[brixtol-cli -- --na] \n"), std::string::npos) << out;  // only files after --
}

TEST(CliCompletion, ZshCompletesAnOptionOnItsCommandLine) {
    // An interactive zsh on a pseudo-terminal types "brixtol-cli --dry-r" and a Tab; a key
    // bound to print the line shows what the completion made of it.
    const std::string script = R"zsh(zmodload zsh/zpty || exit 3
zpty z zsh -f -i
zpty -w z "PS1='> '; fpath=(" DOCS "/zsh \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'show() { print -r -- "LI""NE<$BUFFER>"; }; zle -N show; bindkey "^X" show'
zpty -w -n z $'brixtol-cli --dry-r\t\x18'
out=""
for i in {1..100}; do
  while zpty -r -t z line; do out+=$line; done
  [[ $out == *'LINE<'*'>'* ]] && break
  sleep 0.1
done
print -r -- "$out"
zpty -d z
)zsh";
    const std::string out = RunShell("zsh -f", std::regex_replace(script, std::regex("\" DOCS \""), kDocs));
    if (out.empty()) GTEST_SKIP() << "zsh is missing";
    EXPECT_NE(out.find("LINE<brixtol-cli --dry-run >"), std::string::npos) << out;
}

TEST(CliCompletion, FishCompletesOptionsAndTheirValues) {
    const std::string out = RunShell("fish --no-config", "source " + kDocs + "/fish/brixtol-cli.fish\n"
                                                         "complete -C 'brixtol-cli --dry'\n"
                                                         "complete -C 'brixtol-cli --format=j'\n");
    if (out.empty()) GTEST_SKIP() << "fish is missing";
    EXPECT_NE(out.find("--dry-run\tprint the preview"), std::string::npos) << out;
    EXPECT_NE(out.find("--format=json\t"), std::string::npos) << out;
}

}  // namespace
}  // namespace brx::test
