/*
 * Starts real child processes and checks what they were given and what comes back. A recorder
 * script writes its working folder, session id and arguments to a file beside itself, and the
 * tests compare that file with what they passed in. After a call that does not wait for the child,
 * the test polls for the file first; after one that waits, it reads the file at once. The search
 * through PATH is tested on a path built from temporary folders.
 */
#include "platform/spawn_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;

// A script that records its arguments, working folder and session in "<script>.out" and
// says something on its output, which the quiet ways of starting must swallow.
std::string Recorder(const TempDir& dir, int status = 0) {
    // The space in the name would split the path if it ever went through a shell unquoted. The
    // script fills a .part file and then renames it, so the .out file appears complete and a
    // polling test cannot read half of it.
    const std::string script = dir.write(
        "bin/record me",
        "#!/bin/sh\necho noise\n{ pwd; ps -o sid= -p $$ | tr -d ' '; printf '%s\\n' \"$@\"; } > \"$0.out.part\"\n"
        "mv \"$0.out.part\" \"$0.out\"\nexit " + std::to_string(status) + "\n");
    chmod(script.c_str(), 0755);
    return script;
}

std::string WaitForOutput(const std::string& script) {
    // 500 rounds of 10 ms give the child about five seconds. After that the read is tried anyway,
    // so a child that never wrote cannot hang the test.
    for (int i = 0; i < 500 && access((script + ".out").c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadWholeFile(script + ".out");
}

std::string OwnSession() { return std::to_string(getsid(0)); }

TEST(SpawnProgram, PassesEveryArgumentAsItIsInTheWorkingFolder) {
    TempDir dir;
    const std::string script = Recorder(dir);
    const std::string folder = dir.mkdir("work dir");
    ASSERT_TRUE(SpawnProgram(script, {"/L:a b", "$HOME;`x`", ""}, folder));
    // The dollar sign, semicolon and backquotes come back unchanged, so no shell has read them.
    // The empty third argument still counts: it prints as an empty line, hence the two newlines at
    // the end.
    EXPECT_EQ(WaitForOutput(script), folder + "\n" + OwnSession() + "\n/L:a b\n$HOME;`x`\n\n");
    const OpResult missing = SpawnProgram(dir.file("nothing here"), {});
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("nothing here"), std::string::npos) << missing.error;
}

TEST(RunAndWait, GivesTheExitStatusOrMinusOne) {
    TempDir dir;
    EXPECT_EQ(RunAndWait({Recorder(dir, 3), "x"}), 3);
    EXPECT_EQ(ReadWholeFile(dir.file("bin/record me.out")), std::filesystem::current_path().string() + "\n" +
                                                               OwnSession() + "\nx\n");
    EXPECT_EQ(RunAndWait({"true"}), 0);  // a name is looked up in PATH
    EXPECT_EQ(RunAndWait({dir.file("nothing here")}), -1);
    EXPECT_EQ(RunAndWait({}), -1);
}

// The terminal's own streams stay the child's: what it writes is not swallowed.
TEST(RunOnTerminalAndWait, KeepsTheStandardStreamsAndTellsWhyItFailed) {
    TempDir dir;
    std::string error;
    // The capture redirects descriptor 1 itself, so it also catches what a child writes to the
    // stream it inherited.
    testing::internal::CaptureStdout();
    const int status = RunOnTerminalAndWait({Recorder(dir, 4), "z"}, error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "noise\n");
    EXPECT_EQ(status, 4);
    EXPECT_EQ(ReadWholeFile(dir.file("bin/record me.out")), std::filesystem::current_path().string() + "\n" +
                                                               OwnSession() + "\nz\n");
    EXPECT_EQ(RunOnTerminalAndWait({"true"}, error), 0);  // a name is looked up in PATH

    const struct {
        std::vector<std::string> argv;
        std::string error;
    } failures[] = {
        {{dir.file("nothing here")}, "cannot start " + dir.file("nothing here") + ": No such file or directory"},
        {{"sh", "-c", "kill -TERM $$"}, "sh was ended by signal 15"},
        {{}, "cannot start : Invalid argument"},
    };
    // -1 stands both for a program that did not start and for one ended by a signal, so only the
    // text tells them apart. Clearing it first keeps the text of the case before from counting for
    // this one.
    for (const auto& failure : failures) {
        error.clear();
        EXPECT_EQ(RunOnTerminalAndWait(failure.argv, error), -1) << failure.error;
        EXPECT_EQ(error, failure.error);
    }
}

TEST(StartDetached, RunsTheProgramInASessionOfItsOwn) {
    TempDir dir;
    const std::string script = Recorder(dir);
    ASSERT_TRUE(StartDetached({script, "y"}));
    const std::string out = WaitForOutput(script);
    // The second newline ends the session line. For "/w\n123\ny\n" the newlines are at 2 and 6, so
    // the session is the 3 characters from 3 on, "123", and the arguments start at 7.
    const std::size_t sessionEnd = out.find('\n', out.find('\n') + 1);
    ASSERT_NE(sessionEnd, std::string::npos) << out;
    EXPECT_NE(out.substr(out.find('\n') + 1, sessionEnd - out.find('\n') - 1), OwnSession());
    EXPECT_EQ(out.substr(sessionEnd + 1), "y\n");
    EXPECT_FALSE(StartDetached({dir.file("nothing here")}));
}

TEST(FindProgram, FindsOnlyExecutableFilesInPath) {
    TempDir dir;
    chmod(dir.write("first/tool").c_str(), 0644);  // not executable: passed over
    // A folder normally has execute permission too, so that permission alone must not make it a
    // program.
    dir.mkdir("first/folder");
    const std::string tool = dir.write("second/tool");
    chmod(tool.c_str(), 0755);
    // The search has to get past the non-executable tool in first and the empty entry between the
    // colons before it reaches second.
    const test::ScopedEnv path("PATH", (dir.file("first") + "::" + dir.file("second")).c_str());
    EXPECT_EQ(FindProgram("tool"), tool);
    EXPECT_EQ(FindProgram("folder"), "");
    EXPECT_EQ(FindProgram("missing"), "");
}

}  // namespace
}  // namespace brx
