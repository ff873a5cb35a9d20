// The main window's "Undo last renaming" and "Redo", going back and forth through the
// journaled runs, the history window, the plain message when there is nothing to act on,
// and the question at start about a run cut short.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/history_form.h"
#include "app/journal_actions.h"
#include "app/main_form.h"
#include "app_test_support.h"
#include "tests/ui/app/journaled_run.h"
#include "engine/journal/journal_record.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/preview/preview.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "ui/edit/edit_choice_form.h"
#include "ui/edit/edit_form.h"

using namespace brx::ui;

// Runs undo, redo and recovery of renamings against real files in temporary folders. A test points
// XDG_STATE_HOME at a folder of its own before a renaming is journaled, so the runs it meets are
// the ones it made. Renamings come from RenameJournaled, the manual editor or a hand-written
// journal; they are then acted on through the main window's commands, the history window's buttons
// or AskAboutInterruptedRuns. The outcome is read back from the disk, the lists, the status bar
// and the messages that ScriptedUserInterface records.
class UndoRenamingTest : public QObject {
    Q_OBJECT

    // Names in the folder and below it, sorted.
    static std::vector<std::string> OnDisk(const brx::test::TempDir& dir) {
        // Cutting the folder's path and one slash leaves relative names: below "/tmp/q" (6
        // characters), "/tmp/q/photos/b.txt" is cut at 7 and gives "photos/b.txt". Folders
        // themselves are left out.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) names.push_back(e.path().string().substr(dir.path().size() + 1));
        // Directory iteration has no specified order, so the expected lists can be compared only
        // after sorting.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Unlike OnDisk this does not sort, so comparisons also pin the order of the rows. The listed
    // paths must lie below dir, since the cut goes by length alone.
    static std::vector<std::string> Listed(const TNameListForm& list, const brx::test::TempDir& dir) {
        std::vector<std::string> names;
        for (const std::string& path : brx::test::FileNames(list)) names.push_back(path.substr(dir.path().size() + 1));
        return names;
    }

    // Two runs: a.txt became x.txt, then photos/b.txt photos/y.txt. A list shows both.
    struct TwoRuns {
        // The folders must be declared before the two environment members, whose initialisers read
        // their paths. Members are destroyed in reverse order, so the environment objects go
        // before the folders they point to.
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv{"XDG_STATE_HOME", stateHome.path().c_str()};
        brx::test::ScopedEnv dataEnv{"XDG_DATA_HOME", dataHome.path().c_str()};
        TwoRuns() {
            dir.write("a.txt", "a");
            dir.write("photos/b.txt", "b");
            // The order of these two runs matters to the tests: the photos run is the later one,
            // so the first Undo takes it.
            QCOMPARE(brx::test::RenameJournaled(dir.file("a.txt"), "x"), std::size_t{1});
            QCOMPARE(brx::test::RenameJournaled(dir.file("photos/b.txt"), "y"), std::size_t{1});
        }
        // The last component of the folder's path, "q" for "/tmp/q", which is how the status texts
        // name a folder.
        std::string Base() const { return dir.path().substr(dir.path().rfind('/') + 1); }
    };

private slots:
    void init() { brx::test::ResetStore(); }

    // Undo goes further back run by run, Redo comes forward again; each says in the status
    // bar what it did, the list follows the files, and the menu items name what they act on.
    void UndoGoesBackRunByRunAndRedoComesForward() {
        TwoRuns runs;
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        TNameListForm* list = form.NewFileList();
        // The list starts from the names both runs left behind, in an order that differs from the
        // sorted one on disk.
        list->AddFile(runs.dir.file("x.txt"));
        list->AddFile(runs.dir.file("photos/y.txt"));
        list->RefreshList();
        const std::string inDir = "renaming of 1 file in " + runs.Base(), inPhotos = "renaming of 1 file in photos";
        QCOMPARE(form.CommandActions.at(Command::RedoRenaming)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
        QCOMPARE(form.CommandActions.at(Command::UndoRenaming)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

        // What must hold after the command has run. An empty status means the status bar stays
        // clear, an empty message that none is shown.
        struct Step {
            Command command;
            std::vector<std::string> disk, listed;
            std::string status, message, undoItem, redoItem;
        };
        // Two undos empty the undo side and the third only gives a message; the redos mirror this.
        // Redo takes the run undone last: after both undos that is the older one, so x.txt comes
        // back before photos/y.txt. With nothing left to act on, the menu items fall back to "last
        // renaming" and plain "renaming".
        const Step steps[] = {
            {Command::UndoRenaming, {"photos/b.txt", "x.txt"}, {"x.txt", "photos/b.txt"}, "Undone: " + inPhotos + " (1 steps)",
             "", "Und&o " + inDir, "&Redo " + inPhotos},
            {Command::UndoRenaming, {"a.txt", "photos/b.txt"}, {"a.txt", "photos/b.txt"}, "Undone: " + inDir + " (1 steps)", "",
             "Und&o last renaming", "&Redo " + inDir},
            {Command::UndoRenaming, {"a.txt", "photos/b.txt"}, {"a.txt", "photos/b.txt"}, "", "There is no renaming to undo.",
             "Und&o last renaming", "&Redo " + inDir},
            {Command::RedoRenaming, {"photos/b.txt", "x.txt"}, {"x.txt", "photos/b.txt"}, "Re-done: " + inDir + " (1 steps)",
             "", "Und&o " + inDir, "&Redo " + inPhotos},
            {Command::RedoRenaming, {"photos/y.txt", "x.txt"}, {"x.txt", "photos/y.txt"}, "Re-done: " + inPhotos + " (1 steps)",
             "", "Und&o " + inPhotos, "&Redo renaming"},
            {Command::RedoRenaming, {"photos/y.txt", "x.txt"}, {"x.txt", "photos/y.txt"}, "",
             "There is no undone renaming to redo.", "Und&o " + inPhotos, "&Redo renaming"},
        };
        for (const Step& step : steps) {
            // Both are cleared so that a step sees only its own output; otherwise the third undo,
            // which sets no status, would still find the text of the second.
            ui.messages.clear();
            form.statusBar()->clearMessage();
            form.RunCommand(step.command);
            QCOMPARE(OnDisk(runs.dir), step.disk);
            QCOMPARE(Listed(*list, runs.dir), step.listed);
            QCOMPARE(form.statusBar()->currentMessage().toStdString(), step.status);
            QCOMPARE(ui.messages, step.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.message});
            // The item texts are brought up to date by this call, so it has to come before they
            // are read.
            form.NameUndoAndRedo();
            QCOMPARE(form.CommandActions.at(Command::UndoRenaming)->text().toStdString(), step.undoItem);
            QCOMPARE(form.CommandActions.at(Command::RedoRenaming)->text().toStdString(), step.redoItem);
        }
    }

    // The history window lists the renamings with their state; Undo and Redo act on the one
    // chosen, whatever its place, and the window shows the new state.
    void TheHistoryWindowUndoesAndRedoesTheChosenRun() {
        TwoRuns runs;
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        form.RunCommand(Command::UndoRenaming);  // photos/y.txt is b.txt again
        std::vector<std::string> told;
        // The callback receives the result of a button's action; the statuses collected here are
        // compared in order at the end.
        THistoryForm history(ui, [&](const JournalActionResult& r) { told.push_back(r.Status); });
        QTreeWidget& rows = *history.Runs();
        // The item is looked up again on every call, so the lambda reads the current state after a
        // click and keeps no pointer to an old row.
        const auto row = [&](int r) {
            QStringList texts;
            for (int c = 0; c < rows.columnCount(); ++c) texts << rows.topLevelItem(r)->text(c);
            return texts.mid(1);  // all but the time
        };
        QCOMPARE(rows.topLevelItemCount(), 2);
        // The newest run comes first: row 0 is the photos run just undone, row 1 the older run
        // still in effect.
        QCOMPARE(row(0), (QStringList{"Renaming", "1", QString::fromStdString(runs.dir.file("photos")), "Undone"}));
        QCOMPARE(row(1), (QStringList{"Renaming", "1", QString::fromStdString(runs.dir.path()), "Done"}));

        rows.setCurrentItem(rows.topLevelItem(1));  // the older run, still in effect: undone out of turn
        // The state of the chosen run decides the buttons: a run that is done can only be undone,
        // one that is undone can only be redone.
        QVERIFY(history.UndoButton()->isEnabled() && !history.RedoButton()->isEnabled());
        history.UndoButton()->click();
        QCOMPARE(OnDisk(runs.dir), (std::vector<std::string>{"a.txt", "photos/b.txt"}));
        QCOMPARE(row(1).back(), QStringLiteral("Undone"));

        rows.setCurrentItem(rows.topLevelItem(0));
        QVERIFY(!history.UndoButton()->isEnabled() && history.RedoButton()->isEnabled());
        history.RedoButton()->click();
        // The older run is undone while the newer one is in effect, a mix that the step-by-step
        // commands of the test above do not pass through.
        QCOMPARE(OnDisk(runs.dir), (std::vector<std::string>{"a.txt", "photos/y.txt"}));
        QCOMPARE(row(0).back(), QStringLiteral("Done"));
        QCOMPARE(told, (std::vector<std::string>{"Undone: renaming of 1 file in " + runs.Base() + " (1 steps)",
                                                 "Re-done: renaming of 1 file in photos (1 steps)"}));
        QVERIFY(ui.messages.empty());
    }

    // A renaming from one list (here the manual editor's) moves files other lists hold too:
    // they follow, and so does every list after its undo.
    void EveryListFollowsTheFilesARenamingMoved() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        const std::string a = dir.write("a.txt", "a"), b = dir.write("b.txt", "b");
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        TNameListForm* renaming = form.NewFileList();
        renaming->AddFile(a);
        renaming->RefreshList();
        // The second list holds the moved file in row 1, behind one that stays, so the checks show
        // that just that row changes and the order is kept.
        TNameListForm* other = form.NewFileList();
        other->AddFile(b);
        other->AddFile(a);
        other->RefreshList();
        // A modal window blocks its caller, so its handler must be set up before the window opens.
        // That is why each handler arms the next one before the click that leads there: choice
        // dialog, editor, then the confirmation, which is answered here as a QMessageBox.
        brx::test::OnNextModal([&](QWidget& choice) {
            static_cast<TEditChoiceForm&>(choice).ChoiceButtons[brx::epName]->click();
            brx::test::OnNextModal([&](QWidget& editor) {
                auto& edit = static_cast<TEditForm&>(editor);
                edit.Text->selectAll();
                edit.Text->insertPlainText(QStringLiteral("z"));
                brx::test::OnNextModal([](QWidget& question) {
                    static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click();
                });
                edit.StartAction->trigger();
            });
            static_cast<TEditChoiceForm&>(choice).OkButton->click();
        });
        renaming->EditNamesAsText();
        // Only the name part was edited, so "z" becomes z.txt with the extension kept.
        QCOMPARE(Listed(*renaming, dir), std::vector<std::string>{"z.txt"});
        QCOMPARE(Listed(*other, dir), (std::vector<std::string>{"b.txt", "z.txt"}));

        form.RunCommand(Command::UndoRenaming);
        QCOMPARE(OnDisk(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
        QCOMPARE(Listed(*renaming, dir), std::vector<std::string>{"a.txt"});
        QCOMPARE(Listed(*other, dir), (std::vector<std::string>{"b.txt", "a.txt"}));
    }

    // Only the run cut short is asked about; Cancel leaves it for the next start, Yes
    // finishes it, and a finished run is not asked about again.
    void ARunCutShortIsAskedAboutAtStart() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        dir.write("a.txt", "a");
        dir.write("b.txt", "b");
        // This finished run lies beside the interrupted one, so a count of exactly one question
        // below shows that it is passed over.
        QCOMPARE(brx::test::RenameJournaled(dir.file("b.txt"), "y"), std::size_t{1});
        // A run killed after writing its plan: a.txt was to become x.txt.
        std::ofstream(brx::JournalDirectory() + "/00000000000000000001-1.journal")
            << "brixtol-journal\t1\trun\t1000000000\nP\t0\t" << dir.file("a.txt") << '\t' << dir.file("x.txt")
            << "\t0\nD\t" << dir.path() << "\t1\n";

        brx::test::ScriptedUserInterface later;
        // Cancel must leave both the file and the journal as they are, because the next block asks
        // about the same run again.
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

        // No answers are scripted, as neither the run just finished nor the earlier one for b.txt
        // may raise a question.
        brx::test::ScriptedUserInterface next;
        AskAboutInterruptedRuns(next);
        QVERIFY(next.questions.empty());
        QVERIFY(next.messages.empty());
    }

    // Names from a journal reach the window's messages escaped: the question about a run cut
    // short, and the files an undo left alone.
    void NamesFromAJournalAreShownEscaped() {
        brx::test::TempDir stateHome, dataHome, dir;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScopedEnv dataEnv("XDG_DATA_HOME", dataHome.path().c_str());
        // The folder name holds an escape character, a bell and a line break. In the expected text
        // these are spelled out with backslashes, so the line break becomes the two characters \n.
        const std::string hostile = dir.mkdir("e\x1b]2;owned\x07\nforged");
        const std::string shown = dir.path() + "/e\\x1B]2;owned\\x07\\nforged";
        dir.write(hostile.substr(dir.path().size() + 1) + "/a.txt", "a");
        QCOMPARE(brx::test::RenameJournaled(hostile + "/a.txt", "x"), std::size_t{1});
        // With the renamed file gone the undo has nothing to move back, which forces the message
        // that quotes its path.
        std::filesystem::remove(hostile + "/x.txt");
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        form.RunCommand(Command::UndoRenaming);
        QCOMPARE(ui.messages.size(), std::size_t{1});
        QVERIFY2(ui.messages[0].find(shown + "/x.txt: It is no longer where the renaming left it") != std::string::npos,
                 ui.messages[0].c_str());

        // A run cut short in that folder (a journal escapes the line break of its fields).
        std::string field;
        // The name has to be escaped before it goes into the journal, where a raw line break would
        // end the record in the middle of the field.
        brx::AppendEscaped(field, hostile);
        std::ofstream(brx::JournalDirectory() + "/00000000000000000001-1.journal")
            << "brixtol-journal\t1\trun\t1000000000\nD\t" << field << "\t1\nP\t0\t" << field << "/x.txt\t" << field
            << "/y.txt\t0\n";
        brx::test::ScriptedUserInterface later;
        later.answers = {brx::Answer::Cancel};
        AskAboutInterruptedRuns(later);
        QCOMPARE(later.questions.size(), std::size_t{1});
        QVERIFY2(later.questions[0].text.find(shown) != std::string::npos, later.questions[0].text.c_str());
        // Finding the escaped form does not rule out a raw copy elsewhere in the text, so the
        // control characters themselves are searched for as well.
        for (const std::string& text : {ui.messages[0], later.questions[0].text})
            QVERIFY(text.find('\x1b') == std::string::npos && text.find('\x07') == std::string::npos);
    }

    // The fresh state folder holds no runs, so the command has nothing to act on and must answer
    // with a message.
    void NothingToUndoIsTold() {
        brx::test::TempDir stateHome;
        brx::test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        brx::test::ScriptedUserInterface ui;
        TMainForm form(&ui);
        form.RunCommand(Command::UndoRenaming);
        QCOMPARE(ui.messages, std::vector<std::string>{"There is no renaming to undo."});
    }
};

// The .moc file has to be included after the class, because a class with Q_OBJECT is defined in
// this source file and not in a header.
BRX_APP_TEST_MAIN(UndoRenamingTest)
#include "undo_renaming_test.moc"
