/*
 * Checks where the installer puts things and how it records them. Folders and FoldersFor derive
 * the target folders from the environment, the user-dirs file and the scope, and a Manifest lists
 * what was installed as lines of tab-separated fields. A manifest is bound to the folder it was
 * made for, so loading compares its content with the place it was found in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "setup/toolbox/desktop_folders.h"
#include "setup/toolbox/manifest.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

using test::SetupTest;

TEST_F(SetupTest, FoldersFollowTheXdgVariablesAndHome) {
    // The desktop folder has a translated name here, so the result can't come from the built-in
    // "Desktop".
    root.write("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    DesktopFolders f = Folders();
    EXPECT_EQ(f.programDir, home + "/.local/opt/brixtol");
    EXPECT_EQ(f.systemDir, home + "/.local/bin");
    EXPECT_EQ(f.applications, dataHome + "/applications");
    EXPECT_EQ(f.mimeDir, dataHome + "/mime");
    EXPECT_EQ(f.iconTheme, dataHome + "/icons/hicolor");
    EXPECT_EQ(f.mimeappsList, configHome + "/mimeapps.list");
    EXPECT_EQ(f.autostart, configHome + "/autostart");
    EXPECT_EQ(f.thunarActions, configHome + "/Thunar/uca.xml");
    EXPECT_EQ(f.desktop, home + "/Schreibtisch");

    // Unset or relative XDG values fall back to the folders under HOME.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    unsetenv("XDG_CONFIG_HOME");
    f = Folders();
    EXPECT_EQ(f.applications, home + "/.local/share/applications");
    EXPECT_EQ(f.autostart, home + "/.config/autostart");
    // With XDG_CONFIG_HOME unset, the user-dirs file written above is no longer where it is looked
    // for, so the default name returns.
    EXPECT_EQ(f.desktop, home + "/Desktop");
}

TEST_F(SetupTest, SystemWideFoldersAreUnderUsrLocalAndOpt) {
    const DesktopFolders f = FoldersFor(InstallScope::System);
    EXPECT_EQ(f.programDir, "/opt/brixtol");
    EXPECT_EQ(f.systemDir, "/usr/local/bin");
    EXPECT_EQ(f.applications, "/usr/local/share/applications");
    // In the system scope the defaults list lies beside the desktop entries, whereas the user
    // scope keeps it in the config folder.
    EXPECT_EQ(f.mimeappsList, "/usr/local/share/applications/mimeapps.list");
    // What exists per user only stays with the installing user.
    EXPECT_EQ(f.autostart, configHome + "/autostart");
    EXPECT_EQ(f.nautilusScripts, dataHome + "/nautilus/scripts");
}

// $HOME at the start is replaced by the second argument, and an absolute path is taken as it is.
// Another key or a commented line yields an empty string, which means that no desktop folder was
// given.
TEST(UserDirs, DesktopFolderValues) {
    EXPECT_EQ(DesktopDirFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desk top\"\n", "/h"), "/h/Desk top");
    EXPECT_EQ(DesktopDirFromUserDirs("XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/h"), "/srv/desk");
    EXPECT_EQ(DesktopDirFromUserDirs("XDG_DOWNLOAD_DIR=\"$HOME/x\"\n", "/h"), "");
    EXPECT_EQ(DesktopDirFromUserDirs("#XDG_DESKTOP_DIR=\"$HOME/x\"\n", "/h"), "");
}

TEST_F(SetupTest, ManifestReadsBackOnlyInItsOwnFolder) {
    const std::string folder = root.mkdir("prog");
    Manifest m(folder);
    m.Add(kItemFile, {folder + "/brixtol", kPlaceProgram});
    // The three fields are the changed list, the type and the entry set for it; the check below
    // picks the entry by its index, 2.
    m.Add(kItemDefault, {"/c/mimeapps.list", "application/x-brixtol-list", "x.desktop"});
    ASSERT_TRUE(m.Save());
    const auto loaded = LoadManifest(folder);
    ASSERT_TRUE(loaded);
    // Comparing the whole text covers the kinds, fields and order of the items in one step.
    EXPECT_EQ(loaded->Text(), m.Text());
    ASSERT_EQ(loaded->Items(kItemDefault).size(), 1u);
    EXPECT_EQ(loaded->Items(kItemDefault)[0].fields[2], "x.desktop");

    // Copied into another folder, or reached through a link, it is not that folder's manifest.
    const std::string other = root.mkdir("other");
    root.write("other/" + std::string(kManifestName), m.Text());
    EXPECT_FALSE(LoadManifest(other));
    const std::string linked = root.mkdir("linked");
    ASSERT_EQ(symlink((folder + "/" + kManifestName).c_str(), (linked + "/" + kManifestName).c_str()), 0);
    EXPECT_FALSE(LoadManifest(linked));
    // The target line is well formed, but the unknown first line is enough to reject the text.
    EXPECT_FALSE(Manifest::Parse("something else\ntarget\t/x\n"));
}

TEST_F(SetupTest, ManifestRefusesPathsThatWouldBreakItsLines) {
    const std::string folder = root.mkdir("prog");
    // A tab separates fields and a newline ends an item, so either one in a path would read back
    // as something else. Save reports failure instead of writing such a line.
    for (const std::string bad : {"/a\tb", "/a\nb"}) {
        Manifest m(folder);
        m.Add(kItemEntry, {bad});
        EXPECT_FALSE(m.Save()) << bad;
    }
}

}  // namespace
}  // namespace brx::setup
