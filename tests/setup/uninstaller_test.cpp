/*
 * Installs Brixtol with its options into a temporary folder, runs the real Uninstaller against it
 * with scripted answers, and compares what is left on disk and in the registry. SetUp does the
 * installation, so each test starts from a complete one and calls Uninstall with the answers it
 * needs. The dialogs object records questions, messages and row changes for the checks afterwards.
 * The cases follow how far the user agrees: not at all, without the folder, or with the folder.
 */
#include "setup/uninstall/uninstaller.h"

#include <gtest/gtest.h>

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
    // The space in the name is deliberate test data: the autostart command has to quote this path
    // to keep it one argument.
    std::string target = root.mkdir("Brixtol target");
    std::string userFile = root.write("Brixtol target/my list.bxl", "/a\r\n");
    test::ScriptedUninstallDialogs dialogs;
    std::string uca = root.write("config/Thunar/uca.xml",
                                 "<actions>\n<action><unique-id>1-1</unique-id></action>\n</actions>\n");

    // The member initialisers have run by now, so the user's list file and Thunar action are
    // already there when the installer starts.
    void SetUp() override {
        const auto package = test::MakePackage(root);
        InstallChoices all;
        all.programPath = target;
        all.desktopIcon = all.settingsFiles = true;
        Installer installer(package.parts, Folders());
        ASSERT_EQ(installer.Install(all, package.path).status, InstallResult::Done);
        // Filters lies below Brixtol's own key and has to go with it. Other lies beside that key
        // under the same parent and has to survive.
        ASSERT_TRUE(Registry().Update([](Registry& r) {
            r.WriteString("Software\\Tarmelon\\Brixtol\\Filters", "0", "*.jpg");
            r.WriteString("Software\\Tarmelon\\Other", "Kept", "yes");
        }));
    }
    // The answers are used in the order of the questions: uninstall at all, erase the folder,
    // finish now. {true, false} therefore uninstalls but keeps the folder, and no third question
    // follows.
    void Uninstall(std::deque<bool> answers) {
        dialogs.answers = std::move(answers);
        Uninstaller(target, Folders().autostart).Run(dialogs);
    }
    std::string Autostart() const { return configHome + "/autostart/" + kAutostartEntry; }
};

TEST_F(UninstallerTest, NoToTheFirstQuestionChangesNothing) {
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
    // Each entry is a row and its new state. Row 3 starts but does not reach state 2, because the
    // folder is kept; with a yes to the folder the last entry is 3:2.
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
    // Leaving out the first letter finds both Brixtol and brixtol.
    EXPECT_EQ(ReadWholeFile(dataHome + "/applications/mimeinfo.cache").find("rixtol"), std::string::npos);
    EXPECT_EQ(Tree(home + "/Desktop"), std::vector<std::string>{});
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"brixtol-install.manifest", "brixtol-uninstall", "my list.bxl"}));
    // dirsweep stays installed although this run schedules nothing, as the missing autostart entry
    // shows.
    EXPECT_TRUE(Exists(home + "/.local/bin/dirsweep"));
    EXPECT_FALSE(Exists(Autostart()));
}

TEST_F(UninstallerTest, ATypeTakenOverByAnotherProgramKeepsItsDefault) {
    const std::string list = configHome + "/mimeapps.list";
    // Replaces the list left by the installation: one type now belongs to another program, the
    // other still to Brixtol. Only the line that names Brixtol's own entry may go; removing by
    // type alone would also drop the user's later choice.
    root.write("config/mimeapps.list",
               "[Default Applications]\napplication/x-brixtol-list=other.desktop\n"
               "application/x-brixtol-settings=com.tarmelon.Brixtol.SettingsFile.desktop\n");
    Uninstall({true, false});
    EXPECT_EQ(ReadWholeFile(list), "[Default Applications]\napplication/x-brixtol-list=other.desktop\n");
}

TEST_F(UninstallerTest, YesToTheFolderSchedulesDirsweepForTheNextLogin) {
    Uninstall({true, true, false});
    EXPECT_EQ(dialogs.asked.back(), std::string(kFinishedCaption) + "|" + kFinishNow);
    EXPECT_EQ(dialogs.rows.back(), "3:2");
    const std::string entry = ReadWholeFile(Autostart());
    // The folder with its space is one argument.
    EXPECT_NE(entry.find("Exec=" + home + "/.local/bin/dirsweep --remove-entry=" + Autostart() + " \"" + target + "\"\n"),
              std::string::npos)
        << entry;
    // The run only schedules the deletion, so the folder's contents are still there when it ends.
    EXPECT_TRUE(Exists(userFile));
}

}  // namespace
}  // namespace brx::setup
