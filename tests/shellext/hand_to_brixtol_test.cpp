/*
 * Runs argument parsing and the hand-over against a stub program that records its working folder
 * and arguments, then checks that record, the list file and the messages shown. HandOver does both
 * steps in-process; one test instead forks and executes the built program. A StubBrixtol must
 * exist before the hand-over, because its constructor points XDG_RUNTIME_DIR and the stored
 * AppPath at temporary folders. The stub may finish after the hand-over returns, so Call() or
 * NeverRan() waits for it before results are judged.
 */
#include "shellext/hand_to_brixtol.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/shellext/stub_brixtol.h"
#include "tests/support/scripted_ui.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::ScriptedUserInterface;
using test::StubBrixtol;
using Strings = std::vector<std::string>;

// Compared in full, CR LF included, so a change of wording or line ending in the message fails the
// tests that use it.
const std::string kNoProgramPath = "Error starting Brixtol.\r\nCould not find Brixtol program path.";
const std::string kNoTempDirectory = "Error starting Brixtol.\r\nCould not obtain the TEMP directory.";

// A failed ASSERT leaves only this helper: the hand-over is skipped and the test is marked failed,
// but the calling test runs on.
void HandOver(const Strings& arguments, ScriptedUserInterface& ui) {
    BrxtoleRequest request;
    ASSERT_TRUE(ParseBrxtoleArguments(arguments, request));
    HandToBrixtol(request, ui);
}

TEST(Brxtole, WritesTheListAndStartsTheRenamerWithIt) {
    struct Case {
        const char* name;
        Strings selection;
        std::string list;
    };
    StubBrixtol stub;
    const std::string file = stub.Dir().write("data/a b.txt");
    const std::string folder = stub.Dir().mkdir("data/sub");
    const std::string other = stub.Dir().write("data/c");
    const std::vector<Case> cases = {
        {"one file", {file}, file + "\r\n"},
        {"files and folders, in the order given", {other, folder, file},
         other + "\r\n" + folder + "\r\n" + file + "\r\n"},
    };
    for (const Case& c : cases) {
        // Call() returns as soon as the record exists, so one left from the previous case would
        // pass for this one's. On the first round there is nothing to remove and the failure is
        // ignored.
        unlink(stub.Dir().file("app/brixtol.calls").c_str());
        ScriptedUserInterface ui;
        HandOver(c.selection, ui);
        EXPECT_TRUE(ui.questions.empty()) << c.name;
        // The record holds the working folder first, then one line per argument. A stub that never
        // ran gives an empty optional, which compares unequal instead of being dereferenced.
        EXPECT_EQ(stub.Call(), (Strings{stub.Dir().path() + "/app", "/L:" + stub.ListFile()})) << c.name;
        EXPECT_EQ(ReadWholeFile(stub.ListFile()), c.list) << c.name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link in place of the list would fail the
        // S_ISREG check.
        ASSERT_EQ(lstat(stub.ListFile().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The mask keeps the group and other bits: mode 0600 gives 0, while 0644 would give 044
        // and fail.
        EXPECT_EQ(st.st_mode & 077, 0u) << "the list is the user's alone";
    }
}

TEST(Brxtole, RelativeNamesBecomeFullPaths) {
    StubBrixtol stub;
    stub.Dir().write("data/x.txt");
    char old[4096];
    ASSERT_TRUE(getcwd(old, sizeof old));
    // The working folder belongs to the whole process, so it is changed only around the hand-over
    // and put back before the results are asserted; an early return in between would leave later
    // tests in the temporary folder.
    ASSERT_EQ(chdir(stub.Dir().file("data").c_str()), 0);
    ScriptedUserInterface ui;
    HandOver({"x.txt"}, ui);
    ASSERT_EQ(chdir(old), 0);
    ASSERT_TRUE(stub.Call());
    EXPECT_EQ(ReadWholeFile(stub.ListFile()), stub.Dir().file("data/x.txt") + "\r\n");
}

TEST(Brxtole, APlantedLinkIsReplacedNeverFollowed) {
    StubBrixtol stub;
    const std::string victim = stub.Dir().write("victim", "keep me");
    // The stub makes only the parent folder, so the private folder has to be created here before a
    // link can be planted in it.
    ASSERT_NE(mkdir(stub.RuntimeDir().c_str(), 0700), -1);
    ASSERT_EQ(symlink(victim.c_str(), stub.ListFile().c_str()), 0);
    ScriptedUserInterface ui;
    HandOver({stub.Dir().write("a")}, ui);
    ASSERT_TRUE(stub.Call());
    // Had the list been written through the link, its text would have ended up in this file.
    EXPECT_EQ(ReadWholeFile(victim), "keep me");
    struct stat st {};
    ASSERT_EQ(lstat(stub.ListFile().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadWholeFile(stub.ListFile()), stub.Dir().file("a") + "\r\n");
}

TEST(Brxtole, NamesWithALineBreakAreToldNotCut) {
    StubBrixtol stub;
    const std::string good = stub.Dir().write("good");
    const std::string bad = stub.Dir().write("bad\nname");
    ScriptedUserInterface ui;
    // A line feed is legal in a file name, but the list holds one path per line, so this name
    // would read as two entries. It is left out with a warning while the good one still goes
    // through.
    HandOver({bad, good}, ui);
    ASSERT_TRUE(stub.Call());
    EXPECT_EQ(ReadWholeFile(stub.ListFile()), good + "\r\n");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Warning");
    EXPECT_NE(ui.questions[0].text.find(bad), std::string::npos);

    // With nothing left to hand over, nothing is started.
    StubBrixtol alone;
    ScriptedUserInterface told;
    // A lone carriage return counts as a line break too. It was the sole name, so the warning is
    // the one message and no program starts.
    HandOver({alone.Dir().write("only\rone")}, told);
    EXPECT_EQ(told.questions.size(), 1u);
    EXPECT_TRUE(alone.NeverRan());
}

// PATH for a while.
class SearchPath {
public:
    // getenv may return null, which a std::string cannot be built from, so an unset PATH is saved
    // as an empty string. The value is copied because setenv may invalidate the pointer.
    explicit SearchPath(const std::string& value) : saved_(getenv("PATH") ? getenv("PATH") : "") {
        setenv("PATH", value.c_str(), 1);
    }
    ~SearchPath() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST(Brxtole, ARenamerThatCannotBeFoundIsTold) {
    struct Case {
        const char* name;
        std::optional<std::string> appPath;
    };
    const std::vector<Case> cases = {
        {"AppPath missing", std::nullopt},
        {"AppPath empty", ""},
        {"no program there", "/nonexistent/brixtol/"},
    };
    for (const Case& c : cases) {
        StubBrixtol stub;
        // AppPath and PATH are both searched, so PATH is narrowed to an empty folder; otherwise a
        // renamer installed on the machine could be found and started.
        const SearchPath nowhere(stub.Dir().mkdir("empty-bin"));
        stub.SetAppPath(c.appPath);
        ScriptedUserInterface ui;
        HandOver({stub.Dir().write("a")}, ui);
        ASSERT_EQ(ui.questions.size(), 1u) << c.name;
        EXPECT_EQ(ui.questions[0].caption, "Error") << c.name;
        EXPECT_EQ(ui.questions[0].text, kNoProgramPath) << c.name;
        EXPECT_EQ(ui.questions[0].icon, Icon::Error) << c.name;
        // The list is written before the program is looked for, and a failed search does not
        // remove it.
        EXPECT_EQ(ReadWholeFile(stub.ListFile()), stub.Dir().file("a") + "\r\n") << "the list stays";
        EXPECT_TRUE(stub.NeverRan()) << c.name;
    }
}

TEST(Brxtole, WithoutAUsableAppPathTheRenamerInPathIsStarted) {
    // Both states lead to the PATH search: no stored value at all, and a stored folder that has no
    // program in it.
    const std::vector<std::optional<std::string>> appPaths = {std::nullopt, "/nonexistent/"};
    for (const std::optional<std::string>& appPath : appPaths) {
        StubBrixtol stub;
        // The stand-in is a shell script: it needs the system folders too.
        const SearchPath path(stub.Dir().mkdir("empty-bin") + ":" + stub.Dir().file("app") + ":/usr/bin:/bin");
        stub.SetAppPath(appPath);
        ScriptedUserInterface ui;
        HandOver({stub.Dir().write("a")}, ui);
        const auto call = stub.Call();
        ASSERT_TRUE(call) << appPath.value_or("missing");
        EXPECT_EQ(call->at(0), stub.Dir().file("app"));  // started in its own folder
        EXPECT_EQ(call->at(1), "/L:" + stub.ListFile());
        EXPECT_TRUE(ui.questions.empty());
    }
}

TEST(Brxtole, APresetIsLoadedBeforeTheFilesAndAMissingOneIsTold) {
    StubBrixtol stub;
    // The stub does not redirect the configuration folder, so this is set here, before the
    // hand-over looks for presets in brixtol/presets below it.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(stub.Dir().mkdir("config")));
    const std::string preset = stub.Dir().write("config/brixtol/presets/Holiday.bxs", "set");
    const std::string file = stub.Dir().write("data/a.txt");
    const std::string folder = stub.Dir().mkdir("data/sub");
    struct Case {
        Strings arguments;
        Strings parameters;  // the renamer's
    };
    // The preset name becomes a full path with .bxs added and is passed as /O: ahead of the /L: or
    // /SR: parameter.
    const std::vector<Case> cases = {
        {{"--preset=Holiday", file}, {"/O:" + preset, "/L:" + stub.ListFile()}},
        {{"--preset=Holiday", "--search-subdirs", folder}, {"/O:" + preset, "/SR:" + folder + "/*.*"}},
    };
    for (const Case& c : cases) {
        std::remove(stub.Dir().file("app/brixtol.calls").c_str());
        ScriptedUserInterface ui;
        HandOver(c.arguments, ui);
        const auto call = stub.Call();
        ASSERT_TRUE(call) << c.arguments[1];
        // Skips the working folder, the first entry of the record.
        EXPECT_EQ(Strings(call->begin() + 1, call->end()), c.parameters);
        EXPECT_TRUE(ui.questions.empty());
    }
    // Each name is refused for its own reason: no such file, a path separator, a leading dot. The
    // second would resolve to the existing Holiday.bxs if simply joined to the folder, so it shows
    // that the name itself is checked and not just the file's presence.
    for (const std::string missing : {"--preset=Other", "--preset=../presets/Holiday", "--preset=.x"}) {
        std::remove(stub.Dir().file("app/brixtol.calls").c_str());
        ScriptedUserInterface ui;
        HandOver({missing, file}, ui);
        ASSERT_EQ(ui.questions.size(), 1u) << missing;
        EXPECT_NE(ui.questions[0].text.find("There is no preset"), std::string::npos) << ui.questions[0].text;
        EXPECT_TRUE(stub.NeverRan()) << missing;
    }
    BrxtoleRequest request;
    // An empty preset name already fails in parsing, so no hand-over takes place.
    EXPECT_FALSE(ParseBrxtoleArguments({"--preset=", file}, request));
    ASSERT_TRUE(ParseBrxtoleArguments({"--choose-preset", "--", "-x"}, request));
    EXPECT_TRUE(request.choosePreset);
    EXPECT_EQ(request.names, Strings{"-x"});
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(Brxtole, WithoutAPrivateFolderNothingIsWrittenOrStarted) {
    StubBrixtol stub;
    // A plain file in the folder's place blocks it even for root, whom permission bits would not
    // stop.
    stub.Dir().write("run/brixtol", "a file where the folder belongs");
    ScriptedUserInterface ui;
    HandOver({stub.Dir().write("a")}, ui);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, kNoTempDirectory);
    EXPECT_TRUE(stub.NeverRan());
}

TEST(Brxtole, AnEmptySelectionDoesNothing) {
    StubBrixtol stub;
    ScriptedUserInterface ui;
    HandOver({}, ui);
    // A search option without folders counts as an empty selection as well.
    HandOver({"--search"}, ui);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(stub.NeverRan());
    struct stat st {};
    // The list must not exist at all; an empty one would fail here.
    EXPECT_NE(lstat(stub.ListFile().c_str(), &st), 0);
}

TEST(Brxtole, FoldersForASearchGoAsSearchSwitches) {
    struct Case {
        Strings arguments;
        Strings parameters;
    };
    const std::vector<Case> cases = {
        {{"--search", "/home/u/Pictures"}, {"/S:/home/u/Pictures/*.*"}},
        {{"--search-subdirs", "/home/u/My Pictures/", "/"}, {"/SR:/home/u/My Pictures/*.*", "/SR:/*.*"}},
    };
    for (const Case& c : cases) {
        BrxtoleRequest request;
        ASSERT_TRUE(ParseBrxtoleArguments(c.arguments, request));
        EXPECT_EQ(SearchParameters(request), c.parameters);
    }
    StubBrixtol stub;
    ScriptedUserInterface ui;
    HandOver({"--search-subdirs", stub.Dir().mkdir("data")}, ui);
    // Search folders travel on the command line alone, so no /L: parameter appears.
    EXPECT_EQ(stub.Call(), (Strings{stub.Dir().path() + "/app", "/SR:" + stub.Dir().file("data") + "/*.*"}));
}

TEST(Brxtole, OnlyTheFirstArgumentCanBeAnOption) {
    BrxtoleRequest request;
    // An unknown option makes parsing fail instead of being taken for a file name.
    EXPECT_FALSE(ParseBrxtoleArguments({"--frobnicate", "/a"}, request));
    // After "--" everything is a name, so "--search" leaves the kind at List.
    ASSERT_TRUE(ParseBrxtoleArguments({"--", "--search"}, request));
    EXPECT_EQ(request.kind, HandOverKind::List);
    EXPECT_EQ(request.names, Strings{"--search"});
}

TEST(Brxtole, TheProgramHandsOverAndEnds) {
    StubBrixtol stub;
    const std::string file = stub.Dir().write("a.txt");
    const pid_t child = fork();
    // The child inherits the stub's environment, so the real program uses the temporary folders
    // too. If execl fails, _exit ends the child without running the parent's test code or
    // destructors, and 127 shows up in the exit status check.
    if (child == 0) {
        execl(BRX_BRXTOLE_PATH, "brxtole", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(stub.Call(), (Strings{stub.Dir().path() + "/app", "/L:" + stub.ListFile()}));
    EXPECT_EQ(ReadWholeFile(stub.ListFile()), file + "\r\n");
}

}  // namespace
}  // namespace brx
