/*
 * Runs whole installations of a small made-up package into temporary folders, with scripted
 * dialogs in place of the user. Each test fills in an InstallChoices, passes it through Run to
 * RunInstallation and then looks at the outcome, the messages told, the files and their modes, the
 * registry and the manifest. The failure tests check how far the work got and that existing files
 * keep their content. Others cover the questions about the program folder, the refusal of folders
 * that other users can change, and the escaping of odd paths in menu entries.
 */
#include "setup/install/installer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/sha256.h"
#include "platform/registry.h"
#include "setup/install/install_run.h"
#include "setup/install/install_texts.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/toolbox/manifest.h"
#include "tests/setup/scripted_setup_dialogs.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

using test::ReadWholeFile;

// The base class sets up the temporary root before these members are initialised, so they can
// create the package and the target in it. Dialog records pile up from one Run to the next unless
// a test resets them.
class InstallerTest : public test::SetupTest {
protected:
    test::FakePackage package = test::MakePackage(root);
    std::string target = root.mkdir("target");
    test::ScriptedInstallDialogs dialogs;

    // The boxes named here are cleared by hand because they start out ticked. The desktop icon and
    // the settings files are not touched and keep their defaults, which have to be off for the
    // test with every box clear.
    InstallChoices NoOptions() const {
        InstallChoices c;
        c.programPath = target;
        c.startMenu = c.listFiles = c.filesMenu = c.folderMenu = c.folderRecursiveMenu = c.driveMenu =
            c.driveRecursiveMenu = false;
        return c;
    }
    // Another list of parts can be given in place of the package's own, which lets a test describe
    // a part differently from what the package file holds.
    InstallOutcome Run(const InstallChoices& c, const std::vector<PackagePart>* parts = nullptr) {
        Installer installer(parts ? *parts : package.parts, Folders());
        return RunInstallation(installer, c, package.path, Folders().programDir, dialogs);
    }
    // Loads the registry from its file on each call, so it sees what the installer really saved.
    // The result is empty when the value was not written.
    std::optional<std::string> Store(const char* name) const {
        Registry r;
        EXPECT_TRUE(r.Load());
        return r.ReadString("Software\\Tarmelon\\Brixtol", name);
    }
};

TEST_F(InstallerTest, WithEveryBoxClearOnlyTheFilesAndTheStoreAreWritten) {
    ASSERT_EQ(Run(NoOptions()), InstallOutcome::Installed);
    for (const auto& part : package.parts) {
        // Menu actions are written only when their option is chosen, so with no boxes ticked there
        // is no file to compare.
        if (IsMenuAction(part.place)) continue;
        EXPECT_EQ(ReadWholeFile(PartDestination(part, target + "/", Folders())), test::FakePackage::Content(part))
            << part.name;
    }
    EXPECT_EQ(Mode(target + "/brixtol"), 0755u);
    EXPECT_EQ(Mode(target + "/Readme.txt"), 0644u);
    EXPECT_EQ(Mode(home + "/.local/bin/dirsweep"), 0755u);
    // The folder was chosen without a final slash and is stored with one.
    EXPECT_EQ(Store("AppPath"), target + "/");
    // This is the value that makes the first start of the program clear the settings left by an
    // earlier installation.
    EXPECT_EQ(Store("Version"), "New");
    EXPECT_TRUE(LoadManifest(target));
    // Nothing of the desktop: only the icon part went into the data folder.
    EXPECT_EQ(Tree(dataHome), (std::vector<std::string>{"icons", "icons/hicolor", "icons/hicolor/scalable",
                                                        "icons/hicolor/scalable/apps",
                                                        "icons/hicolor/scalable/apps/com.tarmelon.Brixtol.svg"}));
    EXPECT_EQ(Tree(configHome), std::vector<std::string>{});
    EXPECT_EQ(dialogs.shownPaths, std::vector<std::string>{target + "/"});
}

TEST_F(InstallerTest, EveryOptionWritesItsDesktopFiles) {
    // Thunar keeps its actions in one shared file, so it is given one of the user's own first. The
    // new actions must be added to it, not written over it.
    root.write("config/Thunar/uca.xml", "<?xml version=\"1.0\"?>\n<actions>\n<action><unique-id>1-1</unique-id></action>\n</actions>\n");
    InstallChoices all;
    // The boxes not mentioned keep their ticked defaults. The path ends in a slash this time, and
    // the expected entries show that it must not be doubled.
    all.programPath = target + "/";
    all.desktopIcon = all.settingsFiles = true;
    ASSERT_EQ(Run(all), InstallOutcome::Installed);
    const std::string apps = dataHome + "/applications/";
    EXPECT_EQ(ReadWholeFile(apps + "com.tarmelon.Brixtol.desktop"), MenuEntryText(target + "/brixtol"));
    EXPECT_EQ(ReadWholeFile(home + "/Desktop/com.tarmelon.Brixtol.desktop"), MenuEntryText(target + "/brixtol"));
    EXPECT_EQ(Mode(home + "/Desktop/com.tarmelon.Brixtol.desktop"), 0755u);
    EXPECT_EQ(ReadWholeFile(apps + kListEntryId), ListFileEntryText(target + "/brixtol"));
    EXPECT_EQ(ReadWholeFile(apps + kSettingsEntryId), SettingsFileEntryText(target + "/brixtol"));
    EXPECT_EQ(ReadWholeFile(dataHome + "/mime/packages/com.tarmelon.Brixtol-list.xml"), ListFileMimeText());
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"),
              "[Default Applications]\napplication/x-brixtol-list=com.tarmelon.Brixtol.ListFile.desktop\n"
              "application/x-brixtol-settings=com.tarmelon.Brixtol.SettingsFile.desktop\n");
    for (const test::ActionFile& action : test::ActionFiles()) {
        // These have no file of their own to look at. They go into Thunar's shared list, which is
        // checked further down.
        if (action.place == PartPlace::ThunarActions) continue;
        const std::string path = PartDestination({action.name.c_str(), action.place, 0, 0}, "", Folders());
        EXPECT_EQ(Mode(path), action.mode) << path;
        // The templates carry this mark where the path of brxtole belongs, so finding it in an
        // installed file means that it was not filled in.
        EXPECT_EQ(ReadWholeFile(path).find("@BRXTOLE@"), std::string::npos) << path;
    }
    const std::string uca = ReadWholeFile(configHome + "/Thunar/uca.xml");
    EXPECT_NE(uca.find("<unique-id>1-1</unique-id>"), std::string::npos) << "the user's own action stays";
    for (const char* id : {"brixtol-files", "brixtol-folder", "brixtol-folder-recursive"})
        EXPECT_NE(uca.find(std::string("<unique-id>") + id + "</unique-id>"), std::string::npos) << id;
}

// The installed entries name brxtole in the program folder, however odd its path: the
// Nautilus script really runs it, the key files and Thunar's list carry it escaped.
TEST_F(InstallerTest, InstalledMenuEntriesCallBrxtoleInTheProgramFolder) {
    const std::string odd = root.mkdir("it's 100% $odd \\ \"dir\"");
    InstallChoices c = NoOptions();
    c.programPath = odd;
    c.filesMenu = c.folderRecursiveMenu = true;
    ASSERT_EQ(Run(c), InstallOutcome::Installed);
    // Takes the place of the installed brxtole and writes its arguments, one to a line, into a
    // file beside itself. It can only come after Run, which would overwrite it.
    const std::string recorder = root.write("it's 100% $odd \\ \"dir\"/brxtole",
                                            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    chmod(recorder.c_str(), 0755);
    const std::string shown = root.mkdir("shown");
    root.write("shown/a.txt");
    const std::string script = dataHome + "/nautilus/scripts/Brixtol...";
    // Single quotes are enough for the shell, as neither path contains the odd folder name. The
    // script has to cope with that name by itself.
    ASSERT_EQ(system(("cd '" + shown + "' && '" + script + "' a.txt").c_str()), 0);
    // The "--" comes before the file names, so a name that starts with a dash is not taken for an
    // option.
    EXPECT_EQ(ReadWholeFile(recorder + ".args"), "--\na.txt\n");

    // Exec="...": '"', '$', '\\' escaped and '%' doubled for the Exec line, '\\' doubled again
    // for the key file.
    const std::string exec = "\"" + root.path() + "/it's 100%% \\\\$odd \\\\\\\\ \\\\\"dir\\\\\"/brxtole\"";
    // Both rounds of escaping add up: one backslash in the folder's name becomes four in the file,
    // and the dollar sign gets two in front of it.
    EXPECT_NE(ReadWholeFile(dataHome + "/kio/servicemenus/brixtol-files.desktop").find("\nExec=" + exec + " %F\n"),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(dataHome + "/nemo/actions/brixtol-folder-recursive.nemo_action")
                  .find("\nExec=" + exec + " --search-subdirs %F\n"),
              std::string::npos);
    // Thunar's list is XML, so there is no second doubling: the backslash becomes two and the
    // dollar sign gets one. The quotes are written as entities instead.
    const std::string command = "&quot;" + root.path() + "/it's 100%% \\$odd \\\\ \\&quot;dir\\&quot;/brxtole&quot;";
    EXPECT_NE(ReadWholeFile(configHome + "/Thunar/uca.xml").find("<command>" + command + " %F</command>"),
              std::string::npos);
    // Only the options chosen: no entry for a folder's own files.
    EXPECT_FALSE(Exists(dataHome + "/kio/servicemenus/brixtol-folder.desktop"));
    // The "<" closes the search text. Without it the recursive action, which was chosen and begins
    // with the same name, would match as well.
    EXPECT_EQ(ReadWholeFile(configHome + "/Thunar/uca.xml").find("brixtol-folder<"), std::string::npos);
}

TEST_F(InstallerTest, SharedFilesKeptInADotfilesFolderStayLinkedAndPrivate) {
    const std::string real = root.write("dotfiles/mimeapps.list", "[Default Applications]\nimage/png=eog.desktop\n");
    // Both the link and this narrow mode are easily lost when a file is replaced by a new one. The
    // installer has to write to the file behind the link and keep its mode.
    chmod(real.c_str(), 0600);
    ASSERT_EQ(symlink(real.c_str(), (configHome + "/mimeapps.list").c_str()), 0);
    InstallChoices c = NoOptions();
    c.listFiles = true;
    ASSERT_EQ(Run(c), InstallOutcome::Installed);
    EXPECT_EQ(Mode(real), 0600u);
    EXPECT_EQ(ReadWholeFile(real), "[Default Applications]\nimage/png=eog.desktop\n"
                                   "application/x-brixtol-list=com.tarmelon.Brixtol.ListFile.desktop\n");
    struct stat st {};
    // Looks at the link itself, where stat would follow it and report on the file behind it.
    ASSERT_EQ(lstat((configHome + "/mimeapps.list").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(InstallerTest, DriveOptionsAloneAddTheFolderActionsAndNoBrxtoleMeansNoActions) {
    InstallChoices c = NoOptions();
    // There is no separate action for drives. The folder action is installed in its place, even
    // though the box for folders is clear.
    c.driveMenu = true;
    ASSERT_EQ(Run(c), InstallOutcome::Installed);
    EXPECT_EQ(Tree(dataHome + "/kio/servicemenus"), std::vector<std::string>{"brixtol-folder.desktop"});
    EXPECT_EQ(Tree(dataHome + "/nautilus/scripts"), std::vector<std::string>{"Brixtol..."});

    // The actions call brxtole, so with a package that lacks it none are recorded, whatever boxes
    // are ticked.
    c.filesMenu = c.folderRecursiveMenu = true;
    package = test::MakePackage(root, false);
    ASSERT_EQ(Run(c), InstallOutcome::Installed);
    EXPECT_EQ(LoadManifest(target)->Items(kItemEntry).size(), 0u);
}

TEST_F(InstallerTest, AShortPackageStopsAtItsPartAndLeavesNoTornFile) {
    const std::string old = root.write("target/Readme.txt", "the earlier read-me");
    // A copy of the list, so the package's own description stays right. Only the size given for
    // one part is wrong.
    auto parts = package.parts;
    parts[3].size += 100000;  // Readme.txt: the package ends inside it
    ASSERT_EQ(Run(NoOptions(), &parts), InstallOutcome::Failed);
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_NE(dialogs.told[0].find("copy Readme.txt to " + target + "/Readme.txt"), std::string::npos) << dialogs.told[0];
    EXPECT_NE(dialogs.told[0].find("shorter"), std::string::npos);
    // The shortage shows only while the part is being copied, so the new content must not go
    // straight into the existing file.
    EXPECT_EQ(ReadWholeFile(old), "the earlier read-me");
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Brixtol.html", "Readme.txt", "brixtol", "brixtol-install.manifest", "brxtole"}));
    // What was written is in the manifest, for the uninstaller.
    EXPECT_EQ(LoadManifest(target)->Items(kItemFile).size(), 3u);
    // The registry must not point to a folder whose installation did not finish.
    EXPECT_FALSE(Store("AppPath"));
}

TEST_F(InstallerTest, AnUnwritablePartNamesItsStep) {
    root.mkdir("target/Brixtol.html");  // a folder where the file should go
    ASSERT_EQ(Run(NoOptions()), InstallOutcome::Failed);
    ASSERT_EQ(dialogs.told.size(), 1u);
    // Tests that the message starts with this text. What follows the blank line is the reason,
    // which is left open here.
    EXPECT_EQ(dialogs.told[0].rfind("The installation stopped at this step:\ncopy Brixtol.html to " + target +
                                        "/Brixtol.html\n\n", 0),
              0u)
        << dialogs.told[0];
}

TEST_F(InstallerTest, ADamagedThunarListIsLeftAloneAndReported) {
    root.write("config/Thunar/uca.xml", "not xml at all");
    InstallChoices c = NoOptions();
    c.folderMenu = true;
    ASSERT_EQ(Run(c), InstallOutcome::Failed);
    // Nothing can be merged into a file that does not parse, and replacing it would lose what the
    // user had there, so it must stay the same to the byte.
    EXPECT_EQ(ReadWholeFile(configHome + "/Thunar/uca.xml"), "not xml at all");
    EXPECT_NE(dialogs.told.at(0).find("add Brixtol to the context menu of folders"), std::string::npos);
}

TEST_F(InstallerTest, InstallingAgainRemovesAPendingRemoval) {
    // Entries in the autostart folder are run at login, so one left by an earlier removal would
    // still act after the new installation.
    const std::string pending = root.write("config/autostart/" + std::string(kAutostartEntry), "[Desktop Entry]\n");
    ASSERT_EQ(Run(NoOptions()), InstallOutcome::Installed);
    EXPECT_FALSE(Exists(pending));
}

TEST_F(InstallerTest, ProgramFolderQuestions) {
    // The order of the cases matters, as they share one temporary tree: "new" and the default
    // folder are first declined and then created. Once a folder exists there is no question to
    // ask. "two/levels" fails because its parent is missing, and only the default folder gets its
    // parents made.
    struct Case {
        std::string path;
        std::deque<bool> answers;
        InstallOutcome outcome;
        std::string told;  // "" when nothing is told
        bool created;
        bool yesByDefault;  // the question's default answer
    } cases[] = {
        {root.file("new"), {false}, InstallOutcome::NotStarted, kEnterAnother, false, false},
        {root.file("new"), {true}, InstallOutcome::Installed, "", true, false},
        {root.file("two/levels"), {true}, InstallOutcome::NotStarted, kInvalidDirectory, false, false},
        // Asked as well, then refused without creating anything.
        {"relative/path", {true}, InstallOutcome::NotStarted, kInvalidDirectory, false, false},
        {"relative/path", {false}, InstallOutcome::NotStarted, kEnterAnother, false, false},
        {root.write("a-file"), {true}, InstallOutcome::NotStarted, kInvalidDirectory, false, false},
        // The default, parents too; Enter says Yes.
        {home + "/.local/opt/brixtol/", {false}, InstallOutcome::NotStarted, kEnterAnother, false, true},
        {home + "/.local/opt/brixtol", {true}, InstallOutcome::Installed, "", true, true},
    };
    for (Case& c : cases) {
        // Clears the messages and questions of the case before, since the checks below compare the
        // complete lists.
        dialogs = {};
        dialogs.answers = c.answers;
        InstallChoices choices = NoOptions();
        choices.programPath = c.path;
        EXPECT_EQ(Run(choices), c.outcome) << c.path;
        EXPECT_EQ(dialogs.told, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told}) << c.path;
        // The busy sign belongs to the copying, so it must not appear when the installation never
        // started.
        EXPECT_EQ(dialogs.busy, c.outcome == InstallOutcome::Installed) << c.path;
        // Exactly one question is expected in each case, with the path shown as the user typed it.
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{std::string(kAskCreateCaption) + "|" + kAskCreate + "\n" + c.path});
        // Yes is preset only for the default folder, and a final slash on the path makes no
        // difference to that.
        EXPECT_EQ(dialogs.yesDefaults, std::vector<bool>{c.yesByDefault}) << c.path;
        EXPECT_EQ(Exists(c.path + "/brixtol"), c.created) << c.path;
    }
}

TEST_F(InstallerTest, AMissingPackageWritesNothing) {
    package.path = root.file("nowhere/BrxInst.bxp");
    ASSERT_EQ(Run(NoOptions()), InstallOutcome::NotStarted);
    // The parts are still listed, but the file they should come from is not there. This is noticed
    // before anything is written, so not even a manifest is left in the target.
    EXPECT_EQ(dialogs.told, std::vector<std::string>{kPackageMissing});
    EXPECT_EQ(Tree(target), std::vector<std::string>{});
    EXPECT_FALSE(Store("AppPath"));
}

// Programs that the user, or root, will run must not lie where others can put theirs: a
// target, or a folder above it, that others may write in is refused before anything is
// written. Root may hand folders to other users, so the cases where another user owns one
// are made only as root; each case is tried by this user and, under root, by "nobody" too.
TEST_F(InstallerTest, ATargetOthersCanChangeIsRefused) {
    const bool asRoot = geteuid() == 0;
    const std::string area = root.mkdir("area");
    // Others may pass through the temporary root to a known path but cannot list it or write in
    // it.
    chmod(root.path().c_str(), 0711);  // for the unprivileged user too
    // The mode is set last: mkdir is subject to the umask, and a change of owner can clear mode
    // bits. An owner or group of -1 tells chown to leave that one as it is.
    const auto folder = [&](const std::string& name, mode_t mode, uid_t owner = static_cast<uid_t>(-1),
                            gid_t group = static_cast<gid_t>(-1)) {
        const std::string path = area + "/" + name;
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
        if (owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) {
            EXPECT_EQ(chown(path.c_str(), owner, group), 0) << path;
        }
        EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
        return path;
    };
    struct Case {
        std::string target;
        std::string refused;  // the folder named, "" when the installation may go on
    };
    std::vector<Case> cases;
    const std::string open = folder("open", 0777);
    cases.push_back({open, open});
    const std::string openAbove = folder("open above", 0777);
    // The target is closed, but whoever can write in the folder above could rename it and put
    // another in its place. The refusal names the folder above, not the target.
    cases.push_back({folder("open above/target", 0755), openAbove});
    // The target does not exist yet, so the folder that would hold it is judged.
    cases.push_back({openAbove + "/missing", openAbove});
    const std::string sticky = folder("sticky", 01777);
    // In a sticky folder others cannot rename or remove what they do not own, so a target inside
    // it is accepted although anyone may write there.
    cases.push_back({folder("sticky/target", 0755), ""});
    cases.push_back({sticky + "/missing", ""});
    cases.push_back({folder("closed", 0755), ""});
    if (asRoot) {
        const std::string strangers = folder("strangers", 0755, test::kStrangerUid, test::kStrangerUid);
        cases.push_back({strangers, strangers});
        // Group write access counts too, here for a group that is not the installing user's.
        const std::string groupOpen = folder("group open", 0775, static_cast<uid_t>(-1), test::kStrangerUid);
        cases.push_back({groupOpen, groupOpen});
        const std::string rootsOpen = folder("root's but open", 0777, 0, 0);
        cases.push_back({rootsOpen, rootsOpen});
    }
    // Hands back its verdict as well as reporting it, because the run under the other account is
    // judged by that value.
    const auto check = [&] {
        bool all = true;
        for (const Case& c : cases) {
            test::ScriptedInstallDialogs asked;
            asked.answers = {true};
            InstallChoices choices = NoOptions();
            choices.programPath = c.target;
            // The package named below does not exist. A target that passes the folder check
            // therefore stops at the missing package, and that message is the sign that it was
            // accepted.
            Installer installer(package.parts, Folders());
            // Only whether it is refused: the temporary machine is not the unprivileged user's.
            (void)RunInstallation(installer, choices, root.file("none.bxp"), Folders().programDir, asked);
            const std::string refusal = std::string(kOpenToOthers) + "\n" + c.refused + "\n" + kEnterAnother;
            const bool refused = !asked.told.empty() && asked.told[0] == refusal;
            const bool ok = c.refused.empty() ? asked.told == std::vector<std::string>{kPackageMissing} : refused;
            EXPECT_TRUE(ok) << c.target << ": " << (asked.told.empty() ? "" : asked.told[0]);
            // A refused target must also be free of program files, so the right message alone is
            // not enough.
            all = all && ok && (c.refused.empty() || !Exists(c.target + "/brixtol"));
        }
        return all;
    };
    EXPECT_TRUE(check());
    const auto account = test::UnprivilegedAccount();
    if (asRoot && account) {
        // The first run may have created the missing target in the sticky folder. It is removed so
        // that the second run meets the same cases; where nothing was created, rmdir simply fails.
        for (Case& c : cases)
            if (c.target.ends_with("/missing")) rmdir(c.target.c_str());
        // The unprivileged account's own folders; what else root made is another user's.
        for (const char* name : {"/closed", "/open", "/sticky/target", "/open above/target"})
            ASSERT_EQ(chown((area + name).c_str(), account->uid, account->gid), 0);
        // Compared with true, so an empty result, meaning that the check could not be run, fails
        // as well.
        EXPECT_EQ(test::RunUnprivileged(check), true);
    }
    EXPECT_FALSE(Exists(openAbove + "/missing"));
}

// Whatever the umask lets through, what the installer creates is writable by its owner only.
TEST_F(InstallerTest, WhatItCreatesIsClosedToOthersWhateverTheUmask) {
    // A umask of 0 masks nothing, so a folder or file created with open permissions would really
    // end up open.
    const mode_t old = umask(0);
    dialogs.answers = {true};
    InstallChoices c = NoOptions();
    c.programPath = root.file("new");
    c.listFiles = c.filesMenu = true;
    const InstallOutcome outcome = Run(c);
    // The umask holds for the whole process, so it is put back before the first ASSERT, which
    // could leave the test early and pass it on to the tests that follow.
    umask(old);
    ASSERT_EQ(outcome, InstallOutcome::Installed);
    for (const std::string& made : {root.file("new"), home + "/.local/bin", dataHome + "/icons/hicolor/scalable/apps",
                                    dataHome + "/applications", dataHome + "/kio/servicemenus"})
        EXPECT_EQ(Mode(made), 0755u) << made;
    EXPECT_EQ(Mode(root.file("new/Readme.txt")), 0644u);
    EXPECT_EQ(Mode(root.file("new/brixtol")), 0755u);
    EXPECT_EQ(Mode(dataHome + "/applications/" + kListEntryId), 0644u);
}

// Each file written whole is recorded with its size and SHA-256, as the uninstaller checks them.
TEST_F(InstallerTest, TheManifestRecordsWhatEachFileHolds) {
    InstallChoices all;
    all.programPath = target;
    all.desktopIcon = all.settingsFiles = true;
    ASSERT_EQ(Run(all), InstallOutcome::Installed);
    const auto manifest = LoadManifest(target);
    ASSERT_TRUE(manifest);
    // The number is the index of the field where the recorded content starts: 2 for files, 1 for
    // entries and shortcuts. The path is in field 0 for all three.
    for (const auto& [kind, first] : {std::pair<const char*, std::size_t>{kItemFile, 2}, {kItemEntry, 1}, {kItemShortcut, 1}}) {
        for (const ManifestItem& item : manifest->Items(kind)) {
            const auto content = ContentOf(item, first);
            ASSERT_TRUE(content) << item.fields[0];
            const std::string bytes = ReadWholeFile(item.fields[0]);
            EXPECT_EQ(content->size, bytes.size()) << item.fields[0];
            EXPECT_EQ(content->sha256, Sha256Hex(bytes)) << item.fields[0];
        }
        // The loop above passes without checking anything when a kind has no items, so this makes
        // sure there were some.
        EXPECT_FALSE(manifest->Items(kind).empty()) << kind;
    }
}

}  // namespace
}  // namespace brx::setup
