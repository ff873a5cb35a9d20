// The name editor's two windows offscreen: the edit choice dialog, and the editor with its
// text, menus, toolbar, case commands, discard question, placement and rename run on real
// files; and the list window's command that runs both.
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>

#include "tests/support/scoped_env.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/edit/edit_choice_form.h"
#include "ui/edit/edit_form.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/grid_columns.h"

using namespace brx;

// Lets a vector of answers be a column of test data, as the test about declined runs needs. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<brx::Answer>)
using namespace brx::ui;

namespace {

// The exact wording matters: the tests compare these with the questions the scripted interface
// recorded.
const std::string kConfirm = "Do you really want to rename the files?";
const std::string kDiscard = "Do you really want to discard changes?";

// Selects the characters from..to of the editor's text.
void Select(QPlainTextEdit& text, int from, int to) {
    // The first setPosition moves cursor and anchor together, the second only the cursor, so the
    // selection runs up to but not including "to". A line break counts as one position.
    // textCursor() returns a copy, so the result must be set back.
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
}

}  // namespace

// Tests share a fixture that init renews: real files in a temporary folder, the list holding them,
// and a scripted interface that records questions and messages and hands out prepared answers.
// Most editor tests fill the list, open a window with Editor, set the answers and then trigger an
// action; answers must be in place before the trigger, since questions are asked while it runs.
// Results are read from the editor's text, the list and the disk.
class EditFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ListFixture> list_;
    // Empty means no placement is stored yet. Editors get a pointer to it and write to it when
    // they go, so it must outlive them.
    std::optional<brx::WINDOWPLACEMENT> placement_;

    // The window is opened with show() and not modally, so the test goes on and drives it
    // directly. A window that does not become active gives only a warning, as tests that trigger
    // actions do not depend on it.
    std::unique_ptr<TEditForm> Editor(std::uint8_t parts) {
        auto form = std::make_unique<TEditForm>(list_->files, parts, OsFileSystem::Instance(), list_->gui, &placement_);
        form->show();
        form->activateWindow();  // the menus' shortcuts work in the active window
        if (!QTest::qWaitForWindowActive(form.get())) qWarning("the editor did not become active");
        return form;
    }
    // Replaces the whole text as typing would (setPlainText counts as no edit).
    static void Type(TEditForm& form, const QString& text) {
        form.Text->selectAll();
        form.Text->insertPlainText(text);
    }
    QString Text(const TEditForm& form) const { return form.Text->toPlainText(); }

private slots:
    // Qt Test calls this before each test and each data row, so files renamed by one row are not
    // there for the next.
    void init() {
        list_ = std::make_unique<test::ListFixture>();
        placement_.reset();
    }

    // Four dialogs in turn work on the same options, so a later block relies on what the earlier
    // ones left stored.
    void choiceDialogOpensWithTheStoredChoiceAndOkStoresIt() {
        OptionsSet options;
        options.Options.EditChoice = 2;
        {
            TEditChoiceForm dialog(options);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit options"));
            QCOMPARE(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Parts of the filenames to be edited:"));
            const QStringList captions = {"Filename only", "Filename and extension", "Filename and path",
                                          "Filename, extension and path"};
            for (int i = 0; i < 4; ++i) QCOMPARE(dialog.ChoiceButtons[i]->text(), captions[i]);
            QCOMPARE(dialog.OkButton->text(), QStringLiteral("&OK"));
            QCOMPARE(dialog.CancelButton->text(), QStringLiteral("&Cancel"));
            QVERIFY(dialog.ChoiceButtons[2]->isChecked());
            QCOMPARE(dialog.OkButton->nextInFocusChain(), static_cast<QWidget*>(dialog.CancelButton));
            // The choice is changed before Cancel, so the value 2 found afterwards shows that a
            // changed choice was dropped.
            dialog.ChoiceButtons[3]->click();
            QCOMPARE(dialog.Choice(), std::uint8_t{3});
            dialog.CancelButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(options.Options.EditChoice, std::uint8_t{2});  // Cancel stores nothing
        {
            TEditChoiceForm dialog(options);
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        {
            // Enter is OK, also after an arrow key moved the focus off it.
            TEditChoiceForm dialog(options);
            dialog.show();
            // Each key may move the focus elsewhere, Tab for instance from OK towards Cancel.
            // Return then goes to whatever has the focus and must still accept the dialog.
            for (const auto key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Right}) {
                dialog.OkButton->setFocus();
                QTest::keyClick(dialog.focusWidget(), key);
                QVERIFY(dialog.focusWidget());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
                // Accepting hid the dialog and left its result at Accepted. Without the reset the
                // next pass would succeed on the old value, and it has to be shown again to take
                // the keys.
                dialog.setResult(0);
                dialog.show();
            }
        }
        {
            // Picks a value other than the stored 2, so that the check below can tell whether OK
            // wrote it.
            TEditChoiceForm dialog(options);
            dialog.ChoiceButtons[1]->click();
            dialog.OkButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(options.Options.EditChoice, std::uint8_t{1});
    }

    // Captions are compared with their ampersands, so the mnemonic letters are pinned too. An
    // empty shortcut in the table means the action has none.
    void editorHasItsMenusShortcutsAndToolbarHints() {
        auto form = Editor(epName);
        QCOMPARE(form->windowTitle(), QStringLiteral("Manual filename edit"));
        QStringList menus;
        for (QAction* menu : form->MenuBar->actions()) menus << menu->text();
        QCOMPARE(menus, (QStringList{"&Rename", "&File names", "&Case"}));
        struct Item {
            QAction* action;
            const char* caption;
            QKeySequence shortcut;
            const char* hint;  // null: not on the toolbar
        } items[] = {
            {form->StartAction, "&Start", {}, "Start"},
            {form->CancelAction, "&Cancel", {}, "Cancel"},
            {form->ReimportAction, "&Reimport", {}, "Reimport names"},
            {form->CopyAction, "&Copy", QKeySequence("Ctrl+C"), "Copy to clipboard"},
            {form->PasteAction, "&Paste", QKeySequence("Ctrl+V"), "Paste from clipboard"},
            {form->SelectAllAction, "Select all", QKeySequence("Ctrl+A"), nullptr},
            {form->UpperCaseAction, "&UPPER CASE", QKeySequence("Ctrl+U"), "Upper case"},
            {form->LowerCaseAction, "&lower case", QKeySequence("Ctrl+L"), "Lower case"},
            {form->TitleCaseAction, "&Title Case", QKeySequence("Ctrl+T"), "Title Case"},
        };
        const QList<QAction*> tools = form->ToolBar->actions();
        for (const Item& item : items) {
            QCOMPARE(item.action->text(), QString::fromLatin1(item.caption));
            QCOMPARE(item.action->shortcut(), item.shortcut);
            // Checks both directions: an action with a hint must be on the toolbar, and "Select
            // all", the one without, must not be.
            QCOMPARE(tools.contains(item.action), item.hint != nullptr);
            if (item.hint) QCOMPARE(item.action->toolTip(), QString::fromLatin1(item.hint));
        }
    }

    // By these rows code 1 adds the extension, 2 the path and 3 both. An entry without an
    // extension reads the same with or without it, and the text ends with a line break after the
    // last entry.
    void textHoldsOneLinePerEntryByThePartCode_data() {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << 0 << "Venice\nnotes\n";
        QTest::newRow("name+ext") << 1 << "Venice.jpg\nnotes\n";
        QTest::newRow("path+name") << 2 << "D/Venice\nD/notes\n";
        QTest::newRow("path+name+ext") << 3 << "D/Venice.jpg\nD/notes\n";
    }
    void textHoldsOneLinePerEntryByThePartCode() {
        QFETCH(int, parts);
        QFETCH(QString, text);
        list_->Add("Venice.jpg");
        list_->Add("notes");
        auto form = Editor(static_cast<std::uint8_t>(parts));
        // D in the rows stands for the fixture's folder, known only at run time. Every capital D
        // is replaced, so the sample names must not contain one.
        QCOMPARE(Text(*form), text.replace("D", QString::fromStdString(list_->dir.path())));
        // Filling in the names must not count as an edit, or closing an untouched editor would ask
        // about discarding changes.
        QVERIFY(!form->Text->document()->isModified());
    }

    // The steps build on each other, since the selection survives a command and the next one acts
    // on it again.
    void caseCommandsChangeTheSelectionOnly() {
        list_->Add("one.txt");
        list_->Add("a_b c.d");
        auto form = Editor(epNameExt);
        QTest::keyClick(form->Text, Qt::Key_T, Qt::ControlModifier);  // nothing selected
        QCOMPARE(Text(*form), QStringLiteral("one.txt\na_b c.d\n"));
        QVERIFY(!form->Text->document()->isModified());
        // The first line takes positions 0 to 6 and its break 7, so 8 to 15 is exactly the second
        // line. Letters after "_", a space or "." start a word.
        Select(*form->Text, 8, 15);
        form->TitleCaseAction->trigger();
        QCOMPARE(Text(*form), QStringLiteral("one.txt\nA_B C.D\n"));
        // Position 13 is the dot in the second line, so the final D lies outside the selection.
        // That is why it stays upper case when the lower case command follows.
        Select(*form->Text, 0, 13);  // across the line break: each line starts upper case
        QTest::keyClick(form->Text, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(Text(*form), QStringLiteral("One.Txt\nA_B C.D\n"));
        QTest::keyClick(form->Text, Qt::Key_L, Qt::ControlModifier);  // the selection stays
        QCOMPARE(Text(*form), QStringLiteral("one.txt\na_b c.D\n"));
        form->Text->setPlainText(QStringLiteral("\u00e9t\u00e9 o'neil"));
        form->SelectAllAction->trigger();
        form->UpperCaseAction->trigger();
        QCOMPARE(Text(*form), QStringLiteral("\u00e9T\u00e9 O'NEIL"));  // accented letters stay
        // Neither the accented letter nor the apostrophe starts a new word, so the t and the n
        // after them become lower case.
        form->TitleCaseAction->trigger();
        QCOMPARE(Text(*form), QStringLiteral("\u00e9t\u00e9 O'neil"));
        QVERIFY(form->Text->document()->isModified());
    }

    void copyPasteAndReimport() {
        list_->Add("a.txt");
        auto form = Editor(epNameExt);
        Select(*form->Text, 0, 1);
        form->CopyAction->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
        QGuiApplication::clipboard()->setText(QStringLiteral("bee"));
        // The "a" is still selected after copying, so pasting replaces it and "a.txt" becomes
        // "bee.txt".
        form->PasteAction->trigger();
        QCOMPARE(Text(*form), QStringLiteral("bee.txt\n"));
        QVERIFY(form->Text->document()->isModified());
        form->ReimportAction->trigger();  // edits go without a question
        QCOMPARE(Text(*form), QStringLiteral("a.txt\n"));
        QVERIFY(!form->Text->document()->isModified());
        QVERIFY(list_->gui.questions.empty());
    }

    void closingWithChangedTextAsksBeforeTheEditsGo() {
        list_->Add("a.txt");
        auto form = Editor(epNameExt);
        form->CancelAction->trigger();  // unchanged: closes without a question
        QVERIFY(!form->isVisible());
        QVERIFY(list_->gui.questions.empty());
        // A second editor is needed because the first one has closed. This time the text is
        // changed, so closing has to ask.
        form = Editor(epNameExt);
        form->Text->insertPlainText(QStringLiteral("x"));
        list_->gui.answers = {Answer::Cancel};
        form->close();
        QVERIFY(form->isVisible());
        QCOMPARE(list_->gui.questions, std::vector<std::string>{kDiscard});
        list_->gui.answers = {Answer::Ok};
        // Escape must ask just as close() does. Recorded questions add up, hence two in total
        // below.
        QTest::keyClick(form->Text, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(list_->gui.questions.size(), std::size_t{2});
    }

    void startRenamesChangedLinesAndCloses() {
        list_->Add("a.txt");
        list_->Add("b.txt");
        list_->Add("c.txt");
        auto form = Editor(epNameExt);
        // Swapping a.txt and b.txt means each target name is still taken when the run starts, yet
        // no overwrite question may come. The last line has no line break and still counts, so
        // three lines match three entries.
        Type(*form, QStringLiteral("b.txt\na.txt\nC.TXT"));  // a swap and a case change
        list_->gui.answers = {Answer::Yes};
        form->StartAction->trigger();
        QCOMPARE(list_->gui.questions, std::vector<std::string>{kConfirm});
        QVERIFY(list_->gui.messages.empty());
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(test::BaseNames(list_->files), (QStringList{"b", "a", "C"}));
        // The fixture's files hold their first name as content, so b.txt containing "a.txt" proves
        // that the files really changed places.
        QCOMPARE(test::ReadWholeFile(list_->dir.file("b.txt")), std::string("a.txt"));
        QCOMPARE(test::ReadWholeFile(list_->dir.file("C.TXT")), std::string("c.txt"));
    }

    void failuresAreListedAndCancelKeepsTheWindowOpen() {
        list_->Add("a.txt");
        list_->Add("b.txt");
        list_->dir.write("x.txt", "in the way");
        auto form = Editor(epNameExt);
        // Two kinds of failure in one run: a slash is not allowed in a name when the path is not
        // being edited, and x.txt already exists. The first answer confirms the run, the second
        // refuses to overwrite.
        Type(*form, QStringLiteral("sub/a.txt\nx.txt\n"));
        list_->gui.answers = {Answer::Yes, Answer::Cancel};
        form->StartAction->trigger();
        QVERIFY(form->isVisible());
        QCOMPARE(list_->gui.questions.back(), "Do you wish to overwrite " + list_->dir.file("x.txt"));
        QCOMPARE(list_->gui.messages.size(), std::size_t{1});
        const std::string& told = list_->gui.messages[0];
        QVERIFY2(told.find(list_->dir.file("a.txt")) != std::string::npos, told.c_str());
        QVERIFY2(told.find("\"/\"") != std::string::npos, told.c_str());
        // The typed text and its modified mark must survive a run with failures, so that the names
        // can be corrected and tried again.
        QCOMPARE(Text(*form), QStringLiteral("sub/a.txt\nx.txt\n"));
        QVERIFY(form->Text->document()->isModified());
    }

    // A name that is no UTF-8 shows with replacement characters; left unchanged, its line
    // still names the file, which is not renamed.
    void unchangedLinesGiveBackTheirBytes() {
        // The byte E9 followed by a dot is not valid UTF-8, so the name cannot make the way
        // through the editor's text and back unharmed.
        list_->Add("caf\xE9.txt");
        list_->Add("b.txt");
        auto form = Editor(epNameExt);
        QVERIFY(Text(*form).contains(QChar::ReplacementCharacter));
        QCOMPARE(form->EditedLines(), (std::vector<std::string>{"caf\xE9.txt", "b.txt"}));
        // The whole text is typed anew, including the line with the replacement character, and
        // only b.txt differs. An unchanged line must still be matched to its original bytes.
        Type(*form, Text(*form).replace(QStringLiteral("b.txt"), QStringLiteral("c.txt")));
        list_->gui.answers = {Answer::Yes};
        form->StartAction->trigger();
        QVERIFY(list_->gui.messages.empty());
        QCOMPARE(list_->files.Items(0).FileName(), std::string("caf\xE9.txt"));
        QCOMPARE(list_->files.Items(1).FileName(), std::string("c.txt"));
    }

    // A run declined at its confirmation or cancelled at the warning about the number of
    // lines starts no journal: nothing is left to be taken for a run cut short, or undone.
    void aDeclinedOrCancelledRunLeavesNoJournal_data() {
        // The list has two entries, so three lines bring the warning about more and one line that
        // about fewer. The last row is the counterpart, showing that a run carried out does leave
        // a journal to be counted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<Answer>>("answers");
        QTest::addColumn<int>("journals");
        QTest::newRow("No at the confirmation") << QStringLiteral("x.txt\nb.txt") << std::vector<Answer>{Answer::No} << 0;
        QTest::newRow("Cancel at the warning about more lines")
            << QStringLiteral("x.txt\nb.txt\nc.txt") << std::vector<Answer>{Answer::Yes, Answer::Cancel} << 0;
        QTest::newRow("Cancel at the warning about fewer lines")
            << QStringLiteral("x.txt") << std::vector<Answer>{Answer::Yes, Answer::Cancel} << 0;
        QTest::newRow("a run carried out") << QStringLiteral("x.txt\nb.txt") << std::vector<Answer>{Answer::Yes} << 1;
    }
    void aDeclinedOrCancelledRunLeavesNoJournal() {
        QFETCH(QString, text);
        QFETCH(std::vector<Answer>, answers);
        QFETCH(int, journals);
        test::TempDir stateHome;
        // An empty state folder for each row makes the count below cover this run alone.
        test::ScopedEnv stateEnv("XDG_STATE_HOME", stateHome.path().c_str());
        list_->Add("a.txt");
        list_->Add("b.txt");
        auto form = Editor(epNameExt);
        Type(*form, text);
        list_->gui.answers = {answers.begin(), answers.end()};
        form->StartAction->trigger();
        // Equal counts show that the run got as far as the question meant to stop it, and asked
        // nothing more.
        QCOMPARE(list_->gui.questions.size(), answers.size());
        int found = 0;
        const std::string folder = stateHome.path() + "/brixtol/journal";
        // The folder need not exist when no run was started, and iterating over one that is absent
        // would throw.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder)) found += entry.is_regular_file();
        QCOMPARE(found, journals);
        QCOMPARE(std::filesystem::exists(list_->dir.file("x.txt")), journals > 0);
    }

    void placementIsAppliedWhenShownAndKeptWhenTheWindowGoes() {
        brx::WINDOWPLACEMENT stored;
        // The right and bottom edges are given as left plus width and top plus height, so the
        // window must open at 333 by 222.
        stored.rcNormalPosition = {40, 50, 40 + 333, 50 + 222};
        placement_ = stored;
        {
            auto form = Editor(epName);
            QCOMPARE(form->size(), QSize(333, 222));
            // The new size reaches placement_ when the block ends and the editor is destroyed,
            // without a call to close().
            form->resize(444, 300);
        }
        QVERIFY(placement_);
        QCOMPARE(placement_->rcNormalPosition.right - placement_->rcNormalPosition.left, 444);
    }

    // The list window's command: the choice dialog, the editor, then the list refreshed.
    void listWindowRunsTheChoiceThenTheEditorThenRefreshes() {
        list_->Add("a.txt");
        OptionsSet defaults;
        SharedColumnLayout layout;
        TNameListForm window(defaults, list_->gui, layout);
        // The window lives on the stack, so Qt must not delete it when it closes.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.EditPlacement = &placement_;
        bool placementTold = false;
        // Notes whether the placement was already filled in when the callback ran, which pins the
        // order: first stored, then told.
        window.PlacementsChanged = [&] { placementTold = placement_.has_value(); };
        window.AddFile(list_->dir.file("a.txt"));
        window.RefreshList();
        window.show();
        bool editorSeen = false;
        // The editor's handler is set up before OK is clicked, since the editor opens only after
        // the choice dialog has closed. The handlers just set flags, and editorSeen checked
        // afterwards also proves that the inner one ran.
        test::OnNextModal([&](QWidget& choice) {
            static_cast<TEditChoiceForm&>(choice).ChoiceButtons[epName]->click();
            test::OnNextModal([&](QWidget& editor) {
                auto& form = static_cast<TEditForm&>(editor);
                editorSeen = Text(form) == QStringLiteral("a\n");
                Type(form, QStringLiteral("z"));
                list_->gui.answers = {Answer::Yes};
                form.StartAction->trigger();
            });
            static_cast<TEditChoiceForm&>(choice).OkButton->click();
        });
        window.EditNamesAsText();
        QVERIFY(editorSeen);
        QCOMPARE(window.OptionsSet.Options.EditChoice, std::uint8_t{epName});
        QCOMPARE(window.Files.Items(0).FileName(), std::string("z.txt"));
        // The grid's cell is checked besides the file's entry, because the list must also have
        // been redrawn with the new name.
        QCOMPARE(test::Cell(*window.Grid, 0, gcName).toString(), QStringLiteral("z"));
        QVERIFY(placement_);  // the editor left its placement
        QVERIFY(placementTold);  // and the main window was told, to store it at once
    }
};

// Supplies a main() that creates the application object the windows need and runs the slots of the
// class.
QTEST_MAIN(EditFormTest)
#include "edit_form_test.moc"
