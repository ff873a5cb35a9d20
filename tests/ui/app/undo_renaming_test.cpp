// The main window's "Undo last renaming": the newest journaled run put back, and the plain
// message when the journal holds none; the question at start about a run cut short.
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/journal_actions.h"
#include "app/main_form.h"
#include "app_test_support.h"
#include "engine/journaled_renaming.h"
#include "engine/preview.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

using namespace brx::ui;

class UndoRenamingTest : public QObject {
    Q_OBJECT

    // Renames the file at path to base name newName in a journaled run; the files renamed.
    static std::size_t RenameJournaled(const std::string& path, const char* newName) {
        brx::TBrxFiles files;
        if (!brx::AddFile(files, path)) return 0;
        brx::OptionsSet options;
        options.Options = brx::DefaultOptionsRecord();
        options.Set(brx::rfChangeName, true);
        options.Name = newName;
        brx::TBrxPrevFiles prevFiles;
        brx::test::ScriptedUserInterface engineUi;
        brx::BuildPreview(files, options, prevFiles, brx::OsFileSystem::Instance(), engineUi);
        return brx::ExecuteJournaledRenaming(files, options, prevFiles, brx::OsFileSystem::Instance(), engineUi)
            .Renamed;
    }

private slots:
    void init() { brx::test::ResetStore(); }

    void UndoPutsTheNewestRenamingBack() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        dir.write("a.txt", "a");
        QCOMPARE(RenameJournaled(dir.file("a.txt"), "x"), std::size_t{1});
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

    // Only the run cut short is asked about; Cancel leaves it for the next start, Yes
    // finishes it, and a finished run is not asked about again.
    void ARunCutShortIsAskedAboutAtStart() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        dir.write("a.txt", "a");
        dir.write("b.txt", "b");
        QCOMPARE(RenameJournaled(dir.file("b.txt"), "y"), std::size_t{1});
        // A run killed after writing its plan: a.txt was to become x.txt.
        std::ofstream(brx::JournalDirectory() + "/00000000000000000001-1.journal")
            << "brixtol-journal\t1\trun\t1000000000\nP\t0\t" << dir.file("a.txt") << '\t' << dir.file("x.txt")
            << "\t0\nD\t" << dir.path() << "\t1\n";

        brx::test::ScriptedUserInterface later;
        later.answers = {brx::Answer::Cancel};
        AskAboutInterruptedRuns(later);
        QCOMPARE(later.questions.size(), std::size_t{1});
        QCOMPARE(later.questions[0].caption, std::string("Renaming cut short"));
        QVERIFY(later.questions[0].text.find(dir.path()) != std::string::npos);
        QVERIFY(std::filesystem::exists(dir.file("a.txt")));

        brx::test::ScriptedUserInterface finish;
        finish.answers = {brx::Answer::Yes};
        AskAboutInterruptedRuns(finish);
        QCOMPARE(finish.questions.size(), std::size_t{1});
        QVERIFY(!std::filesystem::exists(dir.file("a.txt")));
        QVERIFY(std::filesystem::exists(dir.file("x.txt")));
        QCOMPARE(finish.messages.size(), std::size_t{1});
        QVERIFY2(finish.messages[0].starts_with("Finished the renaming of"), finish.messages[0].c_str());
        QVERIFY2(finish.messages[0].find("1 steps done") != std::string::npos, finish.messages[0].c_str());

        brx::test::ScriptedUserInterface next;
        AskAboutInterruptedRuns(next);
        QVERIFY(next.questions.empty());
        QVERIFY(next.messages.empty());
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
