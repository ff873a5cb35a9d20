/*
 * Runs the built brxinst, brixtol-uninstall, dirsweep and brixtol as real processes and judges
 * them by exit status, output and the files they leave. SetupTest points HOME, the XDG folders and
 * the registry store into a temporary folder before each test body, and the child processes
 * inherit that environment. Most steps go through RunProgram, which waits for the end; the renamer
 * is spawned directly because it has to be watched and stopped while it runs. Store reads back
 * what those processes wrote to the registry.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/registry.h"
#include "platform/whole_file.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/toolbox/manifest.h"
#include "platform/spawn_program.h"
#include "setup/toolbox/setup_files.h"
#include "tests/setup/setup_fixture.h"

extern char** environ;

namespace brx::setup {
namespace {

using test::ReadWholeFile;
using test::ShellWord;

// The same bytes in both files (read in one piece: the programs are tens of megabytes).
bool SameFile(const std::string& a, const std::string& b) {
    std::string first, second;
    // The qualified name picks the overload that reports failure, so an unreadable file never
    // counts as equal, not even to another unreadable one.
    return brx::ReadWholeFile(a, first) && brx::ReadWholeFile(b, second) && first == second;
}

struct Ran {
    // Stays -1 if the program could not be run or did not exit normally, a value no real exit
    // status (0 to 255) can take.
    int status = -1;
    std::string output;  // stdout and stderr
};

// The command goes through a shell, so each argument is quoted by ShellWord; the target folder's
// name has a space in it. Reading lasts until every process holding the pipe's write end has
// closed it, and pclose then collects the status.
Ran RunProgram(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& a : argv) line += ShellWord(a) + " ";
    Ran ran;
    FILE* pipe = popen((line + "2>&1").c_str(), "r");
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

class SetupProgramsTest : public test::SetupTest {
protected:
    const std::string bin = BRX_BIN_DIR;
    // Created in advance, because brxinst --unattended turns down a target that does not exist, as
    // WrongStartsWriteNothing shows.
    std::string target = root.mkdir("Brixtol 7.0");

    Ran Install(std::vector<std::string> extra = {}) {
        std::vector<std::string> argv{bin + "/brxinst", "--unattended", "--user", "--target=" + target};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return RunProgram(argv);
    }
    std::optional<std::string> Store(const char* name) const {
        // A fresh Registry is loaded on each call, so that changes made by another process since
        // the last call are seen.
        Registry r;
        if (!r.Load()) return std::nullopt;  // an unreadable store holds nothing to compare
        return r.ReadString("Software\\Tarmelon\\Brixtol", name);
    }
};

TEST_F(SetupProgramsTest, InstallsEverythingAndTheInstalledProgramStartsFromThere) {
    const Ran ran = Install({"--desktop-icon", "--settings-files"});
    ASSERT_EQ(ran.status, 0) << ran.output;
    for (const std::string name : {"brixtol", "brxtole", "brixtol-cli", "brixtol-uninstall"}) {
        EXPECT_TRUE(SameFile(target + "/" + name, bin + "/" + name)) << name;
        EXPECT_EQ(Mode(target + "/" + name), 0755u) << name;
    }
    // The package carries the file managers' actions, written naming the installed brxtole.
    EXPECT_NE(ReadWholeFile(dataHome + "/kio/servicemenus/brixtol-files.desktop").find("\nExec=\"" + target + "/brxtole\" %F\n"),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(dataHome + "/nautilus/scripts/Brixtol...").find("brxtole='" + target + "/brxtole'\n"),
              std::string::npos);
    EXPECT_EQ(ReadWholeFile(target + "/Brixtol.html"), ReadWholeFile(BRX_SOURCE_DIR "/resources/help/Brixtol.html"));
    EXPECT_EQ(ReadWholeFile(target + "/Readme.txt"), ReadWholeFile(BRX_SOURCE_DIR "/setup/data/Readme.txt"));
    // dirsweep is put outside the program folder, so it can still be there once that folder is
    // gone.
    EXPECT_TRUE(SameFile(home + "/.local/bin/dirsweep", bin + "/dirsweep"));
    EXPECT_EQ(Store("AppPath"), target + "/");
    // The installer leaves "New" here and the renamer's first run turns it into "7.0"; the wait
    // further down relies on that change.
    EXPECT_EQ(Store("Version"), "New");

    const std::string apps = dataHome + "/applications/";
    for (const std::string& entry : {apps + "com.tarmelon.Brixtol.desktop", apps + kListEntryId,
                                    apps + kSettingsEntryId, home + "/Desktop/com.tarmelon.Brixtol.desktop"}) {
        ASSERT_TRUE(Exists(entry)) << entry;
        // The validator is an optional tool, so its check is skipped where it is not installed.
        // Empty output is required as well as status 0, so that mere warnings also fail the test.
        if (!FindProgram("desktop-file-validate").empty()) {
            const Ran valid = RunProgram({"desktop-file-validate", entry});
            EXPECT_EQ(valid.status, 0) << valid.output;
            EXPECT_EQ(valid.output, "") << entry;
        }
    }
    // The MIME database now knows both types, and Brixtol opens them.
    if (!FindProgram("update-mime-database").empty()) {
        const std::string globs = ReadWholeFile(dataHome + "/mime/globs2");
        // A line in globs2 starts with a weight, as in 50:type:*.ext, so the search leaves that
        // part out.
        EXPECT_NE(globs.find("application/x-brixtol-list:*.bxl"), std::string::npos) << globs;
        EXPECT_NE(globs.find("application/x-brixtol-settings:*.bxs"), std::string::npos) << globs;
    }
    EXPECT_NE(ReadWholeFile(configHome + "/mimeapps.list").find("application/x-brixtol-list=" + std::string(kListEntryId)),
              std::string::npos);
    EXPECT_TRUE(Exists(dataHome + "/icons/hicolor/scalable/mimetypes/application-x-brixtol-list.svg"));

    // The installed renamer starts, finds itself where it was put (the first-run reset stores
    // its own folder), with its help file beside it, and ends on SIGTERM.
    EXPECT_TRUE(Exists(target + "/Brixtol.html"));
    test::ScopedEnv platform("QT_QPA_PLATFORM");
    // Qt's offscreen platform lets the program start on a machine without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pid_t pid = -1;
    const std::string program = target + "/brixtol";
    // posix_spawn wants a null-terminated array of non-const pointers. They point into program,
    // which must therefore outlive the call.
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    bool ended = false;
    // Polls every 50 ms until the first run has stored its version, the child has ended or 30
    // seconds have passed. The waitpid here reaps a child that ended early, and ended remembers
    // that.
    while (Store("Version") != "7.0" && std::chrono::steady_clock::now() < deadline &&
           !(ended = waitpid(pid, &status, WNOHANG) == pid))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ended) << "brixtol ended by itself, status " << status;
    EXPECT_EQ(Store("Version"), "7.0");
    EXPECT_EQ(Store("AppPath"), target + "/");
    // A reaped pid may already belong to another process, so it must be neither signalled nor
    // waited for again.
    if (!ended) {
        kill(pid, SIGTERM);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Being killed by the signal would make WIFEXITED false; the program has to handle SIGTERM
        // and exit by itself.
        EXPECT_TRUE(WIFEXITED(status)) << status;
    }
}

TEST_F(SetupProgramsTest, InstallingAgainRemovesAPendingRemoval) {
    ASSERT_EQ(Install().status, 0);
    // The entry names the same target folder. Left in place, it would start dirsweep on the new
    // installation at the next login.
    const std::string pending = root.write("config/autostart/" + std::string(kAutostartEntry),
                                           AutostartEntryText(home + "/.local/bin/dirsweep", "x", target));
    const Ran again = Install();
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(Exists(pending));
    EXPECT_TRUE(Exists(target + "/brixtol"));
}

TEST_F(SetupProgramsTest, UninstallingKeepsTheFolderWithTheUsersFilesUnlessAsked) {
    ASSERT_EQ(Install({"--desktop-icon", "--settings-files"}).status, 0);
    const std::string mine = root.write("Brixtol 7.0/my renames.bxl", "/x\r\n");
    const Ran ran = RunProgram({target + "/brixtol-uninstall", "--unattended"});
    EXPECT_EQ(ran.status, 0) << ran.output;
    // Keeping the folder is reported as an unfinished removal, yet the exit status is still 0.
    EXPECT_NE(ran.output.find("Brixtol uninstallation process was not completed."), std::string::npos);
    EXPECT_FALSE(Store("AppPath"));
    // The default ~/.local/share is searched too, which would show anything written there in spite
    // of XDG_DATA_HOME.
    for (const std::string& folder : {dataHome, home + "/Desktop", configHome + "/Thunar", home + "/.local/share"})
        EXPECT_EQ(OurFiles(folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(ReadWholeFile(dataHome + "/mime/globs2").find("brixtol"), std::string::npos);
    // While the folder stays, the manifest and the uninstaller stay with it, beside the user's own
    // file.
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"brixtol-install.manifest", "brixtol-uninstall", "my renames.bxl"}));
    EXPECT_TRUE(Exists(mine));
}

TEST_F(SetupProgramsTest, UninstallingWithTheFolderRemovesItAtOnce) {
    ASSERT_EQ(Install().status, 0);
    root.write("Brixtol 7.0/sub/my renames.bxl", "/x\r\n");
    const Ran ran = RunProgram({target + "/brixtol-uninstall", "--unattended", "--remove-directory"});
    EXPECT_EQ(ran.status, 0) << ran.output;
    // The folder goes although the running uninstaller was started from inside it, and the user's
    // file in sub goes with it.
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists(configHome + "/autostart/" + std::string(kAutostartEntry)));
    EXPECT_EQ(OurFiles(dataHome), std::vector<std::string>{});
    EXPECT_TRUE(Exists(home + "/.local/bin/dirsweep"));  // it stays, for a later removal
}

TEST_F(SetupProgramsTest, WrongStartsWriteNothing) {
    const Ran missing = Install({"--package=" + root.file("none.bxp")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("This installation program requires BrxInst.bxp"), std::string::npos) << missing.output;
    const Ran unknown = Install({"--frobnicate"});
    // A command line that is not understood gives 2 and the usage text, while a start that cannot
    // go on gives 1.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("Usage: brxinst"), std::string::npos);
    // Called without Install, which would add a --target of its own.
    const Ran notCreated = RunProgram({bin + "/brxinst", "--unattended", "--user", "--target=" + root.file("new")});
    EXPECT_EQ(notCreated.status, 1);
    EXPECT_NE(notCreated.output.find("Please enter another directory name."), std::string::npos);
    EXPECT_EQ(Tree(target), std::vector<std::string>{});
    EXPECT_FALSE(Exists(root.file("new")));
    EXPECT_FALSE(Store("AppPath"));
}

TEST_F(SetupProgramsTest, DirsweepRefusesAPlainFolderButRemovesItsAutostartEntry) {
    const std::string plain = root.write("plain/data.txt", "x");
    const std::string entry = root.write("config/autostart/" + std::string(kAutostartEntry), "[Desktop Entry]\n");
    // The refusal is silent and gives status 1, but the entry must go all the same, or it would
    // run again at every login.
    const Ran ran = RunProgram({bin + "/dirsweep", "--remove-entry=" + entry, root.file("plain")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.output, "");
    EXPECT_TRUE(Exists(plain));
    EXPECT_FALSE(Exists(entry));
}

// brxinst refuses a program folder that another user made open to all, and leaves it as it
// was; the uninstaller run by root does not follow a manifest that another user wrote.
TEST_F(SetupProgramsTest, AFolderOrManifestOfAnotherUserIsNotTrusted) {
    const std::string open = root.mkdir("open to all");
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    // Only root can give the folder away. For an ordinary user it stays their own, and the 0777
    // mode alone has to cause the refusal.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(open.c_str(), test::kStrangerUid, test::kStrangerUid), 0);
    }
    const Ran refused = RunProgram({bin + "/brxinst", "--unattended", "--user", "--target=" + open});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("Other users could change or replace the programs in this directory"), std::string::npos)
        << refused.output;
    EXPECT_EQ(Tree(open), std::vector<std::string>{});
    EXPECT_EQ(Mode(open), 0777u);

    ASSERT_EQ(Install().status, 0);
    const std::string victim = root.write("victim.txt", "keep");
    const std::string manifest = target + "/" + kManifestName;
    // The genuine lines are kept and one is added that names a file outside the program folder, so
    // following the manifest would delete victim.txt.
    root.write("Brixtol 7.0/" + std::string(kManifestName),
               ReadWholeFile(manifest) + "entry\t" + victim + "\n");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(manifest.c_str(), test::kStrangerUid, test::kStrangerUid), 0);
    } else {
        // Without root the owner cannot be changed, so write permission for everyone stands in for
        // a foreign owner.
        ASSERT_EQ(chmod(manifest.c_str(), 0666), 0);
    }
    const Ran ran = RunProgram({target + "/brixtol-uninstall", "--unattended", "--remove-directory"});
    // The refusal also ends with status 0, so the message and the surviving files are what prove
    // it.
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("Brixtol's removal program is missing"), std::string::npos) << ran.output;
    EXPECT_EQ(ReadWholeFile(victim), "keep");
    EXPECT_TRUE(Exists(target + "/brixtol"));
}

}  // namespace
}  // namespace brx::setup
