/*
 * Checks the removal of a whole program folder, which is final, so most of the tests are about
 * what must not go. A folder qualifies by a manifest that was made for it, that its owner alone
 * can change, and by holding none of the home folders passed in. Once accepted, it is emptied
 * without following links, even when one replaces a folder during the walk, and closed folders are
 * opened on the way. Tests build folders with ProgramFolder and read the SweepResult and the disk
 * afterwards.
 */
#include "setup/uninstall/dirsweep.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "setup/toolbox/manifest.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

class DirsweepTest : public test::SetupTest {
protected:
    // A program folder as the installer leaves it, with hidden, read-only and nested parts.
    std::string ProgramFolder(const std::string& name) {
        const std::string folder = root.mkdir(name);
        // Without the manifest the sweep would refuse the folder. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(Manifest(folder).Save());
        root.write(name + "/brixtol", "x");
        root.write(name + "/.hidden/deeper/.file", "x");
        root.write(name + "/locked/inner/file", "x");
        root.write(name + "/read-only file", "x");
        chmod((folder + "/read-only file").c_str(), 0444);
        // The inner folder is closed before the outer one: once "locked" has mode 0000, a user
        // bound by permissions can no longer reach what is inside it.
        chmod((folder + "/locked/inner").c_str(), 0500);
        chmod((folder + "/locked").c_str(), 0000);
        return folder;
    }
};

TEST_F(DirsweepTest, RemovesAProgramFolderWithEverythingInIt) {
    for (const std::string name : {"brixtol", "Program Files/Brix tol"}) {
        const std::string folder = ProgramFolder(name);
        EXPECT_EQ(SweepProgramFolder(folder + "/", {home}), SweepResult::Removed) << name;
        EXPECT_FALSE(Exists(folder)) << name;
    }
    // Only the program's own folder goes. The parent stays, even though it is now empty.
    EXPECT_TRUE(Exists(root.file("Program Files")));
}

// Run by a user whom permissions bind, folders closed to their owner (no read, no search, no
// write) are opened to the owner first, so their contents go too.
TEST_F(DirsweepTest, OpensFoldersClosedToTheirOwnerBeforeEmptyingThem) {
    const std::string folder = UnprivilegedFolder("area") + "/program";
    // Root passes over permission bits, so as root this test would succeed without any folder
    // being opened. The function reports through its result, which is empty when there is no
    // account to run it as.
    const auto swept = test::RunUnprivileged([&] {
        if (mkdir(folder.c_str(), 0755) != 0 || !Manifest(folder).Save()) return false;
        for (const char* sub : {"/none", "/read-only", "/no-search", "/read-only/none"}) {
            if (mkdir((folder + sub).c_str(), 0700) != 0) return false;
            FILE* f = std::fopen((folder + sub + "/file").c_str(), "w");
            if (!f) return false;
            std::fclose(f);
        }
        // The files are already written, and the modes now go on from the inside out. Closing
        // "/read-only" or "/none" any earlier would block the steps that still need them.
        chmod((folder + "/read-only/none").c_str(), 0000);
        chmod((folder + "/read-only").c_str(), 0500);
        chmod((folder + "/none").c_str(), 0000);
        chmod((folder + "/no-search").c_str(), 0600);
        return SweepProgramFolder(folder, {"/nonexistent"}) == SweepResult::Removed && !Exists(folder);
    });
    if (!swept) GTEST_SKIP() << "no unprivileged user";
    EXPECT_TRUE(*swept);
    EXPECT_FALSE(Exists(folder));
}

TEST_F(DirsweepTest, RemovesALinkInsideButNotWhatItPointsTo) {
    const std::string folder = ProgramFolder("prog");
    const std::string outside = root.write("outside/precious.txt", "keep");
    // One link leads to a folder and one to a file. Both must be removed as links, so the file
    // outside, reachable through either, has to keep its content.
    ASSERT_EQ(symlink(root.file("outside").c_str(), (folder + "/link to outside").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/link to file").c_str()), 0);
    EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Removed);
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(test::ReadWholeFile(outside), "keep");
}

// A sub-folder already listed is swapped for a link to another folder, again and again,
// while the walk goes on: nothing of the other folder may go.
TEST_F(DirsweepTest, AFolderSwappedForALinkDuringTheWalkKeepsTheWalkInside) {
    const std::string outside = root.mkdir("outside");
    const std::string parked = root.mkdir("parked");
    std::vector<std::string> precious;
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 8; ++f)
            precious.push_back(root.write("outside/deep" + std::to_string(d) + "/file" + std::to_string(f), "keep"));
    for (int round = 0; round < 150; ++round) {
        const std::string folder = root.mkdir("prog");
        // Made anew in each round, since the sweep before may have removed the folder and its
        // manifest with it.
        ASSERT_TRUE(Manifest(folder).Save());
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < 8; ++f)
                root.write("prog/sub/deep" + std::to_string(d) + "/file" + std::to_string(f), "x");
        // The parking place is in the same temporary tree but outside the swept folder, so a
        // rename moves the sub-folder out of the sweep's reach in a single step.
        const std::string sub = folder + "/sub", away = parked + "/sub";
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop) {
                // Fails once the sweep has removed the sub-folder. The loop then just tries again
                // until it is told to stop.
                if (rename(sub.c_str(), away.c_str()) != 0) continue;
                (void)symlink(outside.c_str(), sub.c_str());
                // Gives the sweep a chance to meet the link before it is taken away and the real
                // folder is put back.
                std::this_thread::yield();
                (void)unlink(sub.c_str());
                (void)rename(away.c_str(), sub.c_str());
            }
        });
        (void)SweepProgramFolder(folder, {home});
        // The result of the sweep is ignored, since a folder that changes under it may or may not
        // be removed in full. What counts is that the files outside are untouched.
        stop = true;
        // The thread uses this round's local variables and may still be moving things, so it has
        // to end before the files are checked and the next round begins.
        swapper.join();
        for (const std::string& file : precious) ASSERT_EQ(test::ReadWholeFile(file), "keep") << "round " << round;
        // The sub-folder may have ended in either place. Both are cleared, because a parked one
        // with files in it would make each later rename fail.
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(away);
    }
}

TEST_F(DirsweepTest, RefusesEveryFolderThatIsNoProgramFolder) {
    const std::string program = ProgramFolder("prog");
    const std::string plain = root.write("plain/data.txt", "x");
    const std::string foreign = root.mkdir("foreign");
    // A manifest names the folder it was made for, so a copy lying in another folder proves
    // nothing.
    root.write("foreign/" + std::string(kManifestName), Manifest(program).Text());  // another folder's
    const std::string link = root.file("link to prog");
    // The link leads to a folder that would be accepted under its own path. It is the link as the
    // given path that gets refused.
    ASSERT_EQ(symlink(program.c_str(), link.c_str()), 0);
    // A manifest in the home folder and above it must not make them removable.
    ASSERT_TRUE(Manifest(home).Save());
    ASSERT_TRUE(Manifest(root.path()).Save());

    for (const std::string& folder : {std::string("/"), std::string("//"), home, home + "/", root.path(),
                                     root.file("plain"), foreign, link, std::string("relative/prog"),
                                     std::string(""), root.file("missing")}) {
        EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Refused) << folder;
    }
    EXPECT_TRUE(Exists(plain));
    EXPECT_TRUE(Exists(foreign + "/" + kManifestName));
    EXPECT_TRUE(Exists(program + "/brixtol"));
    EXPECT_TRUE(Exists(home + "/" + kManifestName));
}

// HOME may name a folder that does not exist: the account's home is kept all the same, and a
// folder holding any of the homes is refused.
TEST_F(DirsweepTest, HomeFromTheAccountTooAndAFolderHoldingAnyHomeIsRefused) {
    setenv("HOME", "/nonexistent", 1);
    const std::vector<std::string> homes = HomeFolders();
    // A home is listed even when it does not exist, so the list is not narrowed to folders found
    // on disk.
    EXPECT_NE(std::find(homes.begin(), homes.end(), "/nonexistent"), homes.end());
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(std::find(homes.begin(), homes.end(), std::string(account->pw_dir)), homes.end());

    const std::string holder = ProgramFolder("holder");
    const std::string realHome = root.mkdir("holder/users/me");
    // The home inside the folder comes second in the list, with a final slash, and with a "." in
    // its path. Comparing the paths as plain text would miss some of these forms.
    for (const std::vector<std::string>& given : {std::vector<std::string>{"/nonexistent", realHome},
                                                  {realHome + "/", "/nonexistent"},
                                                  {root.file("holder/users/./me")}}) {
        EXPECT_EQ(SweepProgramFolder(holder, given), SweepResult::Refused) << given.front();
        EXPECT_TRUE(Exists(realHome));
    }
    // The same folder goes once none of the homes given lies in it, which shows that the refusals
    // above came from the homes alone.
    EXPECT_EQ(SweepProgramFolder(holder, {"/nonexistent", home}), SweepResult::Removed);
}

// A manifest that another user owns, or that others may change, does not make a folder a
// program folder: they could have written it.
TEST_F(DirsweepTest, AManifestOthersCouldHaveWrittenIsNoManifest) {
    const std::string folder = ProgramFolder("prog");
    const std::string manifest = folder + "/" + kManifestName;
    // The manifest's mode and the folder's mode are opened one at a time, the first being restored
    // before the second is changed, so each has to cause a refusal by itself.
    ASSERT_EQ(chmod(manifest.c_str(), 0666), 0);
    EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Refused);
    ASSERT_EQ(chmod(manifest.c_str(), 0644), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Refused);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    // Only root can give a file to another user, so this part is left out for others.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(manifest.c_str(), test::kStrangerUid, test::kStrangerUid), 0);
        EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Refused);
        ASSERT_EQ(chown(manifest.c_str(), 0, 0), 0);
    }
    EXPECT_TRUE(Exists(folder + "/brixtol"));
    // With everything restored the sweep goes through, so nothing else about the folder had caused
    // the refusals.
    EXPECT_EQ(SweepProgramFolder(folder, {home}), SweepResult::Removed);
}

}  // namespace
}  // namespace brx::setup
