/*
 * Installs Brixtol into a temporary home before each test, changes something there, runs the
 * Uninstaller with scripted answers and compares what is left on disk, in the registry and in the
 * recorded dialogs. The manifest links the two halves: the installer writes into it what it has
 * put where, and the uninstaller works from it, so several tests edit the manifest or a file that
 * it names. The answers are used in a fixed order: whether to uninstall, whether to erase the
 * folder, and whether to finish now.
 */
#include "setup/uninstall/uninstaller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "base/sha256.h"
#include "platform/registry.h"
#include "setup/install/installer.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/uninstall/uninstall_texts.h"
#include "tests/setup/scripted_setup_dialogs.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

using test::ReadWholeFile;

// An installation with every option, a user's file in the program folder and a filter value.
class UninstallerTest : public test::SetupTest {
protected:
    // Members are initialised in the order of their declaration, so the folder exists before the
    // user's file is written into it. The space in its name makes the tests notice a path that is
    // not quoted.
    std::string target = root.mkdir("Brixtol target");
    std::string userFile = root.write("Brixtol target/my list.bxl", "/a\r\n");
    test::ScriptedUninstallDialogs dialogs;
    // The user's own Thunar action is in place before SetUp installs, so the installer meets a
    // file that is not its own. After the uninstallation exactly this text is expected again.
    std::string uca = root.write("config/Thunar/uca.xml",
                                 "<actions>\n<action><unique-id>1-1</unique-id></action>\n</actions>\n");

    // GoogleTest runs this before each test. Tests with several rounds also call it themselves, to
    // install again over what the last round left.
    void SetUp() override {
        const auto package = test::MakePackage(root);
        InstallChoices all;
        all.programPath = target;
        all.desktopIcon = all.settingsFiles = true;
        Installer installer(package.parts, Folders());
        ASSERT_EQ(installer.Install(all, package.path).status, InstallResult::Done);
        // One value lies below Brixtol's key and one beside it: the first must go with the
        // uninstallation, the second must stay.
        ASSERT_TRUE(Registry().Update([](Registry& r) {
            r.WriteString("Software\\Tarmelon\\Brixtol\\Filters", "0", "*.jpg");
            r.WriteString("Software\\Tarmelon\\Other", "Kept", "yes");
        }));
    }
    // Only the answers are replaced here. What the dialogs recorded stays, so a test that
    // uninstalls more than once has to reset dialogs before each round.
    void Uninstall(std::deque<bool> answers) {
        dialogs.answers = std::move(answers);
        Uninstaller(target, {Folders()}).Run(dialogs);
    }
    // This file is there only when the folder's removal has been scheduled for the next login, so
    // the tests use it as the sign that dirsweep was accepted.
    std::string Autostart() const { return configHome + "/autostart/" + kAutostartEntry; }
};

TEST_F(UninstallerTest, NoToTheFirstQuestionChangesNothing) {
    // The whole temporary root is listed, so a file added or removed anywhere in it shows up and
    // not only one in the program folder.
    const auto before = Tree(root.path());
    Uninstall({false});
    EXPECT_EQ(dialogs.told, std::vector<std::string>{kUninstallAborted});
    EXPECT_EQ(Tree(root.path()), before);
    Registry r;
    ASSERT_TRUE(r.Load());
    EXPECT_TRUE(r.KeyExists("Software\\Tarmelon\\Brixtol"));
}

TEST_F(UninstallerTest, RemovesEveryTraceButTheFolderWhenTheFolderIsKept) {
    Uninstall({true, false});
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{
                                 std::string(kUninstallCaption) + "|" + kConfirmUninstall,
                                 std::string(kUninstallCaption) + "|Do you wish Brixtol to erase the directory\n" +
                                     target + "\nand all it's subdirectories?\n"
                                     "The uninstallation will be completed the next time you log in."}));
    EXPECT_EQ(dialogs.told, std::vector<std::string>{kNotCompleted});
    // Steps 0 to 2 each go from 1 to 2. Step 3 stays at 1 because the folder is kept; when its
    // removal is scheduled, the last row is "3:2".
    EXPECT_EQ(dialogs.rows, (std::vector<std::string>{"0:1", "0:2", "1:1", "1:2", "2:1", "2:2", "3:1"}));
    Registry r;
    ASSERT_TRUE(r.Load());
    EXPECT_FALSE(r.KeyExists("Software\\Tarmelon\\Brixtol"));
    EXPECT_TRUE(r.KeyExists("Software\\Tarmelon\\Other"));
    // The user's own Thunar action and the rest of the default list stay.
    EXPECT_EQ(ReadWholeFile(uca), "<actions>\n<action><unique-id>1-1</unique-id></action>\n</actions>\n");
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"), "[Default Applications]\n");
    for (const char* folder : {"applications", "kio/servicemenus", "nautilus/scripts", "nemo/actions",
                               "mime/packages", "icons/hicolor/scalable/apps"})
        EXPECT_EQ(OurFiles(dataHome + "/" + folder), std::vector<std::string>{}) << folder;
    // The search leaves out the first letter so that it finds both "Brixtol" and "brixtol".
    EXPECT_EQ(ReadWholeFile(dataHome + "/applications/mimeinfo.cache").find("rixtol"), std::string::npos);
    EXPECT_EQ(Tree(home + "/Desktop"), std::vector<std::string>{});
    // The manifest and the uninstaller itself stay along with the user's list, since the answer
    // was to keep the folder.
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"brixtol-install.manifest", "brixtol-uninstall", "my list.bxl"}));
    EXPECT_TRUE(Exists(home + "/.local/bin/dirsweep"));
    EXPECT_FALSE(Exists(Autostart()));
}

TEST_F(UninstallerTest, ATypeTakenOverByAnotherProgramKeepsItsDefault) {
    const std::string list = configHome + "/mimeapps.list";
    // The list type now belongs to other.desktop, while the settings type still points to
    // Brixtol's own entry. Only the second line may be taken out, so a default is removed by its
    // value and not just by its type.
    root.write("config/mimeapps.list",
               "[Default Applications]\napplication/x-brixtol-list=other.desktop\n"
               "application/x-brixtol-settings=com.tarmelon.Brixtol.SettingsFile.desktop\n");
    Uninstall({true, false});
    EXPECT_EQ(ReadWholeFile(list), "[Default Applications]\napplication/x-brixtol-list=other.desktop\n");
}

TEST_F(UninstallerTest, YesToTheFolderSchedulesDirsweepForTheNextLogin) {
    // The last answer declines to finish now, so the entry for the next login is written and the
    // folder is still there to be checked.
    Uninstall({true, true, false});
    EXPECT_EQ(dialogs.asked.back(), std::string(kFinishedCaption) + "|" + kFinishNow);
    EXPECT_EQ(dialogs.rows.back(), "3:2");
    // The line must hold dirsweep, the path of this very entry and the quoted folder, in that
    // order. The line feed in the searched text proves that nothing follows the folder.
    const std::string entry = ReadWholeFile(Autostart());
    // The folder with its space is one argument.
    EXPECT_NE(entry.find("Exec=" + home + "/.local/bin/dirsweep --remove-entry=" + Autostart() + " \"" + target + "\"\n"),
              std::string::npos)
        << entry;
    EXPECT_TRUE(Exists(userFile));
}

// What the user changed since the installation is theirs now: it stays.
TEST_F(UninstallerTest, AFileChangedSinceTheInstallationStays) {
    // The new text no longer has the size and checksum noted in the manifest, and the same goes
    // for the list entry below.
    const std::string readme = root.write("Brixtol target/Readme.txt", "my own notes");
    const std::string entry = root.write("data/applications/" + std::string(kListEntryId), "[Desktop Entry]\nmine\n");
    const std::string brixtol = target + "/brixtol";
    // The program is replaced by a link to the applications folder. The link is not the file that
    // was installed, so it has to stay.
    ASSERT_EQ(unlink(brixtol.c_str()), 0);
    ASSERT_EQ(symlink((dataHome + "/applications").c_str(), brixtol.c_str()), 0);  // a link goes as a link only
    Uninstall({true, false});
    EXPECT_EQ(ReadWholeFile(readme), "my own notes");
    EXPECT_EQ(ReadWholeFile(entry), "[Desktop Entry]\nmine\n");
    EXPECT_TRUE(Exists(brixtol));
    // Files that were not changed still go, so a changed one does not stop the rest of the
    // uninstallation.
    EXPECT_FALSE(Exists(target + "/Brixtol.html"));
    EXPECT_FALSE(Exists(dataHome + "/applications/" + kSettingsEntryId));
}

// A manifest may be edited by its owner: whatever it names outside the folders the
// installer writes, or by a spelling that leads out of them, is left alone, even when it
// gives that file's very size and checksum.
TEST_F(UninstallerTest, AnEditedManifestCannotNameAnythingElse) {
    const std::string passwd = root.write("etc/passwd", "root:x:0:0:root:/root:/bin/bash\n");
    const std::string keys = root.write("home/.ssh/authorized_keys", "ssh-ed25519 AAAA me\n");
    const std::string list = root.write("etc/mimeapps.list", "[Default Applications]\ntext/plain=vi.desktop\n");
    const std::string otherUca = root.write("etc/uca.xml", "<actions>\n<action><unique-id>x</unique-id></action>\n</actions>\n");
    auto manifest = LoadManifest(target);
    ASSERT_TRUE(manifest);
    // Builds the fields of an item from the file as it is now: its path, then its size and
    // SHA-256. Since these match, only the rule about the location can keep the file from being
    // removed.
    const auto named = [](const std::string& path) {
        const std::string bytes = ReadWholeFile(path);
        std::vector<std::string> fields{path};
        for (std::string& f : ContentFields({bytes.size(), Sha256Hex(bytes)})) fields.push_back(f);
        return fields;
    };
    // The path starts inside the applications folder, but the two ".." lead from data/applications
    // back to the root and on to etc/passwd. Comparing only the start of the path would let it
    // through.
    const std::string sideways = dataHome + "/applications/../../etc/passwd";
    for (const std::string& path : {passwd, keys, sideways}) {
        manifest->Add(kItemEntry, named(path));
        manifest->Add(kItemShortcut, named(path));
        auto file = named(path);
        // An item for a program file has its place as second field, so path, size, checksum
        // becomes path, place, size, checksum.
        file.insert(file.begin() + 1, kPlaceProgram);
        manifest->Add(kItemFile, file);
    }
    // These two kinds name a file in which an entry is to be taken out, not a file to be deleted.
    // The entries named here really are in the two files, so an uninstaller that opened them would
    // change their text.
    manifest->Add(kItemDefault, {list, "text/plain", "vi.desktop"});
    manifest->Add(kItemThunar, {otherUca, "x"});
    ASSERT_TRUE(manifest->Save());
    Uninstall({true, false});
    EXPECT_EQ(ReadWholeFile(passwd), "root:x:0:0:root:/root:/bin/bash\n");
    EXPECT_EQ(ReadWholeFile(keys), "ssh-ed25519 AAAA me\n");
    EXPECT_EQ(ReadWholeFile(list), "[Default Applications]\ntext/plain=vi.desktop\n");
    EXPECT_EQ(ReadWholeFile(otherUca), "<actions>\n<action><unique-id>x</unique-id></action>\n</actions>\n");
    EXPECT_FALSE(Exists(target + "/Brixtol.html"));  // the installation itself still goes
}

// A manifest that another user owns, or that others may write, is not read at all: only the
// registry store is cleaned, no file is removed and no dirsweep is run.
TEST_F(UninstallerTest, AManifestOthersCouldHaveWrittenIsNotRead) {
    const std::string manifest = target + "/" + kManifestName;
    const std::string html = target + "/Brixtol.html";
    // Each function spoils one thing. In the second case the manifest's own mode is untouched, but
    // whoever may write the folder can put another file in its place.
    std::vector<std::function<void()>> spoil{[&] { chmod(manifest.c_str(), 0666); },
                                             [&] { chmod(target.c_str(), 0777); }};
    // Giving a file to another user takes root's rights, so this case is added only when the tests
    // run as root.
    if (geteuid() == 0) spoil.push_back([&] { (void)chown(manifest.c_str(), test::kStrangerUid, test::kStrangerUid); });
    for (const auto& spoilIt : spoil) {
        SetUp();  // installed again, and the manifest spoiled
        spoilIt();
        dialogs = {};
        // Yes to all three questions would erase the folder at once if dirsweep were accepted, so
        // the files checked below would be gone.
        Uninstall({true, true, true});
        EXPECT_TRUE(Exists(html));
        EXPECT_TRUE(Exists(dataHome + "/applications/com.tarmelon.Brixtol.desktop"));
        EXPECT_FALSE(Exists(Autostart()));
        ASSERT_EQ(dialogs.told.size(), 1u);
        // rfind with position 0 finds the text only at the very start, so this checks that the
        // message begins with kNoDirsweep.
        EXPECT_EQ(dialogs.told[0].rfind(kNoDirsweep, 0), 0u) << dialogs.told[0];
        // The modes and the owner are put back so that the next round's installation does not
        // inherit this round's change.
        chmod(target.c_str(), 0755);
        chmod(manifest.c_str(), 0644);
        (void)chown(manifest.c_str(), geteuid(), getegid());
    }
}

// dirsweep is run only from where the installer put it, while it is what was put there, in a
// folder closed to others.
TEST_F(UninstallerTest, DirsweepRunsOnlyAsTheInstallerPutIt) {
    const std::string dirsweep = home + "/.local/bin/dirsweep";
    // The impostor's only action is to create this file, so its presence would prove that the
    // impostor was run.
    const std::string marker = root.file("ran");
    const std::string impostor = root.write("impostor", "#!/bin/sh\ntouch " + test::ShellWord(marker) + "\n");
    chmod(impostor.c_str(), 0755);
    const std::string original = ReadWholeFile(dirsweep);
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"the manifest names another program",
         [&] {
             // The manifest is copied item by item and only dirsweep's path is exchanged. Its
             // other fields stay as the installer wrote them.
             auto m = LoadManifest(target);
             Manifest edited(target);
             for (const std::string kind : {kItemFile, kItemEntry, kItemShortcut, kItemDatabases})
                 for (ManifestItem item : m->Items(kind)) {
                     if (item.fields[0] == dirsweep) item.fields[0] = impostor;
                     edited.Add(item.kind, item.fields);
                 }
             ASSERT_TRUE(edited.Save());
         }},
        {"dirsweep was changed", [&] { root.write("home/.local/bin/dirsweep", ReadWholeFile(impostor)); }},
        {"others may write its folder", [&] { chmod((home + "/.local/bin").c_str(), 0777); }},
        {"others may write it", [&] { chmod(dirsweep.c_str(), 0777); }},
    };
    for (const auto& [what, spoil] : cases) {
        SetUp();
        spoil();
        dialogs = {};
        // With three times yes an accepted dirsweep would be run straight away, which the marker
        // and the missing folder would show.
        Uninstall({true, true, true});
        EXPECT_FALSE(Exists(marker)) << what;
        EXPECT_FALSE(Exists(Autostart())) << what;
        ASSERT_EQ(dialogs.told.size(), 1u) << what;
        // The message names the place where the installer puts dirsweep, even in the case where
        // the manifest names the impostor.
        EXPECT_EQ(dialogs.told[0], std::string(kNoDirsweep) + "\n" + dirsweep + "\n\n" + kNotCompleted) << what;
        EXPECT_TRUE(Exists(target)) << what;
        chmod((home + "/.local/bin").c_str(), 0755);
    }
}

// Reached through a link (a dotfiles folder), dirsweep is run by its real path.
TEST_F(UninstallerTest, DirsweepBehindALinkedFolderRunsByItsRealPath) {
    // The real folder's name has a space, so the program path in the Exec line has to be quoted,
    // unlike the plain path in the other tests.
    const std::string real = root.file("dotfiles bin");
    ASSERT_EQ(rename((home + "/.local/bin").c_str(), real.c_str()), 0);
    ASSERT_EQ(symlink(real.c_str(), (home + "/.local/bin").c_str()), 0);
    Uninstall({true, true, false});
    // No message at all means that dirsweep was accepted although its folder is reached through a
    // link.
    EXPECT_EQ(dialogs.told, std::vector<std::string>{});
    EXPECT_NE(ReadWholeFile(Autostart()).find("Exec=\"" + real + "/dirsweep\" --remove-entry="), std::string::npos)
        << ReadWholeFile(Autostart());
}

// A manifest of an earlier installer has no sizes and checksums: its files still go, as long
// as they lie in the installer's folders, and its dirsweep still runs when closed to others.
TEST_F(UninstallerTest, AnEarlierManifestWithoutChecksumsIsStillHonoured) {
    const auto current = LoadManifest(target);
    ASSERT_TRUE(current);
    Manifest earlier(target);
    const std::string outside = root.write("outside.txt", "keep");
    for (const std::string kind : {kItemFile, kItemEntry, kItemShortcut, kItemDatabases, kItemThunar, kItemDefault})
        for (ManifestItem item : current->Items(kind)) {
            // Takes off the last two fields when they can be read as size and checksum: path,
            // place, size, checksum becomes path, place. The length is checked first because
            // size() is unsigned, and with a single field size() - 2 would wrap round to a huge
            // index.
            if (item.fields.size() >= 2 && ContentOf(item, item.fields.size() - 2))
                item.fields.resize(item.fields.size() - 2);
            earlier.Add(item.kind, item.fields);
        }
    // Without a checksum only the location can decide, and this file lies outside the installer's
    // folders, so it has to stay.
    earlier.Add(kItemEntry, {outside});
    ASSERT_TRUE(earlier.Save());
    Uninstall({true, true, false});
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"brixtol-install.manifest", "brixtol-uninstall", "my list.bxl"}));
    for (const char* folder : {"applications", "kio/servicemenus", "nautilus/scripts", "mime/packages"})
        EXPECT_EQ(OurFiles(dataHome + "/" + folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(ReadWholeFile(outside), "keep");
    EXPECT_NE(ReadWholeFile(Autostart()).find("Exec=" + home + "/.local/bin/dirsweep "), std::string::npos);
}

}  // namespace
}  // namespace brx::setup
