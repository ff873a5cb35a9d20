// The main window's "Undo last renaming": the newest journaled run put back, and the plain
// message when the journal holds none.
#include <QTest>
#include <filesystem>

#include "app/main_form.h"
#include "app_test_support.h"
#include "engine/journaled_renaming.h"
#include "engine/preview.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/os_file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

using namespace brx::ui;

class UndoRenamingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { brx::test::ResetStore(); }

    void UndoPutsTheNewestRenamingBack() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        dir.write("a.txt", "a");
        brx::TBrxFiles files;
        QVERIFY(brx::AddFile(files, dir.file("a.txt")));
        brx::OptionsSet options;
        options.Options = brx::DefaultOptionsRecord();
        options.Set(brx::rfChangeName, true);
        options.Name = "x";
        brx::TBrxPrevFiles prevFiles;
        brx::test::ScriptedUserInterface engineUi;
        brx::BuildPreview(files, options, prevFiles, brx::OsFileSystem::Instance(), engineUi);
        const brx::RenameSummary done =
            brx::ExecuteJournaledRenaming(files, options, prevFiles, brx::OsFileSystem::Instance(), engineUi);
        QCOMPARE(done.Renamed, std::size_t{1});
        QVERIFY(std::filesystem::exists(dir.file("x.txt")));

        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        form.RunCommand(Command::UndoRenaming);
        QVERIFY(std::filesystem::exists(dir.file("a.txt")));
        QVERIFY(!std::filesystem::exists(dir.file("x.txt")));
        QCOMPARE(ui.messages.size(), std::size_t{1});
        QVERIFY2(ui.messages[0].find("1 steps done") != std::string::npos, ui.messages[0].c_str());
        QVERIFY(ui.messages[0].find("Left alone") == std::string::npos);

        // The undo is a run of its own, the newest now: undoing it renames again.
        form.RunCommand(Command::UndoRenaming);
        QVERIFY(std::filesystem::exists(dir.file("x.txt")));
    }

    void NothingToUndoIsTold() {
        brx::test::TempDir stateHome;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        form.RunCommand(Command::UndoRenaming);
        QCOMPARE(ui.messages, std::vector<std::string>{"There is no renaming to undo."});
    }
};

BRX_APP_TEST_MAIN(UndoRenamingTest)
#include "undo_renaming_test.moc"
