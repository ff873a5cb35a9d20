/*
 * Checks which folders SweepProgramFolder removes and which it refuses. A folder qualifies by
 * holding a manifest written for that very folder, so the fixture builds one that way and the
 * refusal test varies the path, the manifest or the kind of file. Removal has to cope with hidden,
 * read-only and locked parts, but must stop at symbolic links and leave their targets alone.
 */
#include "setup/uninstall/dirsweep.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "setup/toolbox/manifest.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

class DirsweepTest : public test::SetupTest {
protected:
    // A program folder as the installer leaves it, with hidden, read-only and nested parts.
    std::string ProgramFolder(const std::string& name) {
        const std::string folder = root.mkdir(name);
        // Without the manifest the sweep would refuse the folder, whatever else is in it.
        EXPECT_TRUE(Manifest(folder).Save());
        root.write(name + "/brixtol", "x");
        root.write(name + "/.hidden/deeper/.file", "x");
        root.write(name + "/locked/inner/file", "x");
        root.write(name + "/read-only file", "x");
        chmod((folder + "/read-only file").c_str(), 0444);
        // The inner folder is changed before the outer one: once "locked" has mode 0000, an
        // ordinary user can no longer reach what lies inside it.
        chmod((folder + "/locked/inner").c_str(), 0500);
        chmod((folder + "/locked").c_str(), 0000);
        return folder;
    }
};

TEST_F(DirsweepTest, RemovesAProgramFolderWithEverythingInIt) {
    for (const std::string name : {"brixtol", "Program Files/Brix tol"}) {
        const std::string folder = ProgramFolder(name);
        // The path is given with a trailing slash here and without one in the next test; both
        // forms must work.
        EXPECT_EQ(SweepProgramFolder(folder + "/", home), SweepResult::Removed) << name;
        EXPECT_FALSE(Exists(folder)) << name;
    }
    // The sweep ends at the program folder and leaves its parent, even if that is now empty.
    EXPECT_TRUE(Exists(root.file("Program Files")));
}

TEST_F(DirsweepTest, RemovesALinkInsideButNotWhatItPointsTo) {
    const std::string folder = ProgramFolder("prog");
    const std::string outside = root.write("outside/precious.txt", "keep");
    ASSERT_EQ(symlink(root.file("outside").c_str(), (folder + "/link to outside").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/link to file").c_str()), 0);
    EXPECT_EQ(SweepProgramFolder(folder, home), SweepResult::Removed);
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(test::ReadWholeFile(outside), "keep");
}

TEST_F(DirsweepTest, RefusesEveryFolderThatIsNoProgramFolder) {
    const std::string program = ProgramFolder("prog");
    const std::string plain = root.write("plain/data.txt", "x");
    const std::string foreign = root.mkdir("foreign");
    // The text is a valid manifest but names "prog" as its folder, so it must not make "foreign"
    // removable.
    root.write("foreign/" + std::string(kManifestName), Manifest(program).Text());  // another folder's
    const std::string link = root.file("link to prog");
    ASSERT_EQ(symlink(program.c_str(), link.c_str()), 0);
    // A manifest in the home folder and above it must not make them removable.
    ASSERT_TRUE(Manifest(home).Save());
    ASSERT_TRUE(Manifest(root.path()).Save());

    // Besides the folders prepared above, the list has the root in two spellings, the home folder
    // with and without a slash, a relative path, an empty one and a missing one. The link leads to
    // a real program folder and is still refused.
    for (const std::string& folder : {std::string("/"), std::string("//"), home, home + "/", root.path(),
                                     root.file("plain"), foreign, link, std::string("relative/prog"),
                                     std::string(""), root.file("missing")}) {
        EXPECT_EQ(SweepProgramFolder(folder, home), SweepResult::Refused) << folder;
    }
    // Refused must also mean untouched, so files inside the refused folders are looked up
    // afterwards.
    EXPECT_TRUE(Exists(plain));
    EXPECT_TRUE(Exists(foreign + "/" + kManifestName));
    EXPECT_TRUE(Exists(program + "/brixtol"));
    EXPECT_TRUE(Exists(home + "/" + kManifestName));
}

}  // namespace
}  // namespace brx::setup
