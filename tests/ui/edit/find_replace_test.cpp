// "Find and replace" of the name editor offscreen: the dialog, and its replacements in the
// editor's lines, which the rename run then carries out.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <memory>

#include "tests/ui/preview/preview_test_support.h"
#include "engine/edit/name_edit_text.h"
#include "ui/edit/edit_form.h"
#include "ui/edit/find_replace_form.h"

using namespace brx;
using namespace brx::ui;

namespace {

// Positions count characters from the start of the document, each line break being one. The first
// setPosition drops the anchor at from, and KeepAnchor leaves it there while the cursor goes on to
// to. textCursor() returns a copy, so nothing is selected until setTextCursor.
void Select(QPlainTextEdit& text, int from, int to) {
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
}

// Gives null for a request that does not compile, with the reason as a warning in the test log.
// Several tests dereference the result at once, so they may pass only patterns that compile.
std::unique_ptr<NameReplacer> Compiled(const ReplaceRequest& request) {
    ReplaceError error;
    auto replacer = NameReplacer::Compile(request, error);
    if (!replacer) qWarning("%s", error.Text().c_str());
    return replacer;
}

}  // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ListFixture> list_;

    // The caller owns the form. It refers to list_'s files and gui, so it must go before the next
    // init() replaces list_; a local variable in the test does that.
    std::unique_ptr<TEditForm> Editor(std::uint8_t parts) {
        auto form = std::make_unique<TEditForm>(list_->files, parts, OsFileSystem::Instance(), list_->gui);
        form->show();
        form->activateWindow();
        // Shortcuts such as Ctrl+H reach only an active window. A timeout merely warns here, and
        // the test goes on to its own checks.
        if (!QTest::qWaitForWindowActive(form.get())) qWarning("the editor did not become active");
        return form;
    }
    // The editor's text ends with a line break after the last name, so two names a and b read
    // "a\nb\n".
    static QString Text(const TEditForm& form) { return form.Text->toPlainText(); }

private slots:
    // Qt Test calls this before each test function and each data row, so names and gui messages
    // start from nothing and the message counts below are exact.
    void init() { list_ = std::make_unique<test::ListFixture>(); }

    void dialogOffersItsChoicesAndChecksThePatternBeforeItCloses() {
        {
            // With false for "lines are selected", the choice of selected lines is disabled and
            // all lines are preset; the second dialog below gets true and presets the selected
            // ones.
            TFindReplaceForm dialog(false, list_->gui);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Find and replace"));
            QCOMPARE(dialog.RegularExpression->text(), QStringLiteral("&Regular expression"));
            QCOMPARE(dialog.MatchCase->text(), QStringLiteral("&Match case"));
            QCOMPARE(dialog.EveryMatch->text(), QStringLiteral("&Every match"));
            QVERIFY(!dialog.RegularExpression->isChecked());
            QVERIFY(dialog.MatchCase->isChecked());
            QVERIFY(!dialog.EveryMatch->isChecked());
            QVERIFY(!dialog.SelectedLines->isEnabled());  // nothing selected: all lines
            QVERIFY(dialog.AllLines->isChecked());
            QVERIFY(!dialog.ReplaceEdit->toolTip().isEmpty());
        }
        TFindReplaceForm dialog(true, list_->gui);
        QVERIFY(dialog.SelectedLines->isChecked());
        dialog.show();
        // A pattern that does not compile: the library's message with its position, and the
        // dialog stays open.
        dialog.FindEdit->setText(QStringLiteral("(abc"));
        // The unclosed parenthesis is an error only as a regular expression, so the box has to be
        // checked before the click.
        dialog.RegularExpression->setChecked(true);
        dialog.ReplaceButton->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(list_->gui.messages.size(), std::size_t{1});
        // The search text leaves out the first letter of "Missing", so its case does not matter.
        // Offset 4 is the end of "(abc", where the parenthesis is still open.
        QVERIFY2(list_->gui.messages[0].find("issing closing parenthesis (at offset 4 of the pattern)") != std::string::npos,
                 list_->gui.messages[0].c_str());
        // An empty text to find is refused too.
        dialog.FindEdit->clear();
        dialog.ReplaceButton->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(list_->gui.messages.size(), std::size_t{2});
        // Mended, it closes with its request compiled.
        dialog.FindEdit->setText(QStringLiteral("(\\d+)"));
        dialog.ReplaceEdit->setText(QStringLiteral("<$1>"));
        dialog.EveryMatch->setChecked(true);
        dialog.ReplaceButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const ReplaceRequest request = dialog.Request();
        QCOMPARE(request.Find, std::string("(\\d+)"));
        QVERIFY(request.RegularExpression && request.MatchCase && request.EveryMatch);
        // The replacer passes to the caller as a unique_ptr, already compiled by the click, so the
        // test need not compile the request again.
        const std::unique_ptr<NameReplacer> replacer = dialog.TakeReplacer();
        QVERIFY(replacer);
        // With every match on, 1 and 22 are each found whole by \d+ and put in place of $1, and
        // the letters between them stay.
        QCOMPARE(replacer->Apply("a1b22").Text, std::string("a<1>b<22>"));
    }

    // The columns must have the names and types that the QFETCH lines of the test ask for. Each
    // row runs over the same three names, and lines without a match are expected back unchanged.
    void replacesInAllLinesOrTheSelectedOnes_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("every");
        QTest::addColumn<bool>("selected");  // the second and third lines selected
        QTest::addColumn<QString>("expected");
        // \w also matches the underscore and digits, so the first group takes all of img_07 and
        // then backs off to img, leaving 07 for the second. The dot ends the match, and notes.txt
        // has no underscore.
        QTest::newRow("groups") << "(\\w+)_(\\d+)" << "$2_$1" << true << true << false << false
                                << "07_img.jpg\n12_Holiday.png\nnotes.txt\n";
        QTest::newRow("named") << "(?<n>\\d+)" << "#${n}" << true << true << false << false
                               << "img_#07.jpg\nHoliday_#12.png\nnotes.txt\n";
        QTest::newRow("case") << "holiday" << "trip" << false << false << false << false
                              << "img_07.jpg\ntrip_12.png\nnotes.txt\n";
        // Without every match, each line loses just its first vowel: Holiday becomes H_liday. The
        // next row removes them all and gives Hldy.
        QTest::newRow("first") << "[aeiou]" << "_" << true << true << false << false
                               << "_mg_07.jpg\nH_liday_12.png\nn_tes.txt\n";
        QTest::newRow("every") << "[aeiou]" << "" << true << true << true << false << "mg_07.jpg\nHldy_12.png\nnts.txt\n";
        QTest::newRow("selected") << "\\." << "-" << true << true << false << true
                                  << "img_07.jpg\nHoliday_12-png\nnotes-txt\n";
    }
    void replacesInAllLinesOrTheSelectedOnes() {
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(bool, regex);
        QFETCH(bool, matchCase);
        QFETCH(bool, every);
        QFETCH(bool, selected);
        QFETCH(QString, expected);
        for (const char* name : {"img_07.jpg", "Holiday_12.png", "notes.txt"}) list_->Add(name);
        auto form = Editor(epNameExt);
        // The second line starts at 11 and the third at 26, so 14 to 28 covers both only in part.
        // The dot of notes.txt, at 31, lies outside the selection and is still replaced: a touched
        // line counts as a whole.
        if (selected) Select(*form->Text, 14, 28);  // from within the second line into the third
        const auto replacer = Compiled({find.toStdString(), with.toStdString(), regex, matchCase, every});
        QVERIFY(replacer);
        form->ReplaceInLines(*replacer, selected);
        QCOMPARE(Text(*form), expected);
        QVERIFY(list_->gui.messages.empty());
        QVERIFY(form->Text->document()->isModified());
        // The replacements are one step to undo.
        form->Text->undo();
        QCOMPARE(Text(*form), QStringLiteral("img_07.jpg\nHoliday_12.png\nnotes.txt\n"));
    }

    void noMatchAndRefusedResultsLeaveTheLinesAndSaySo() {
        for (const char* name : {"a.txt", "b.txt"}) list_->Add(name);
        auto form = Editor(epName);
        form->ReplaceInLines(*Compiled({"A", "y", false, true, false}), false);  // letter case counts
        QCOMPARE(Text(*form), QStringLiteral("a\nb\n"));
        QCOMPARE(list_->gui.messages, std::vector<std::string>{"No line holds a match."});
        QVERIFY(!form->Text->document()->isModified());
        // An empty name, "..", or a '/' where only names are edited: refused, as the run would.
        form->ReplaceInLines(*Compiled({"^a$", "", true, true, false}), false);
        form->ReplaceInLines(*Compiled({"b", "..", false, true, false}), false);
        form->ReplaceInLines(*Compiled({"a", "x/y", false, true, false}), false);
        QCOMPARE(Text(*form), QStringLiteral("a\nb\n"));
        QCOMPARE(list_->gui.messages.size(), std::size_t{4});
        // Message 0 is the one about no match, so the refusals start at 1. Each request matched a
        // single line, hence "1 line" in each of them.
        for (std::size_t i = 1; i < 4; ++i)
            QVERIFY2(list_->gui.messages[i].find("1 line keeps its text (line ") == 0, list_->gui.messages[i].c_str());
        QVERIFY(list_->gui.messages[2].find("line 2, b") != std::string::npos);
    }

    void aPatternThatRunsAwayStopsWithAMessage() {
        list_->Add(std::string(40, 'x') + ".txt");
        list_->Add("t.txt");
        auto form = Editor(epName);
        // On forty x without a digit, the nested repeats can split the run in exponentially many
        // ways before they fail. The alternative t gives the second line a match of its own.
        form->ReplaceInLines(*Compiled({"(x+x+)+\\d|t", "T", true, true, false}), false);
        // The line that ran into the limit keeps its text, while the line after it is still
        // replaced.
        QCOMPARE(Text(*form), QString::fromStdString(std::string(40, 'x') + "\nT\n"));
        QCOMPARE(list_->gui.messages.size(), std::size_t{1});
        QVERIFY2(list_->gui.messages[0].find("limit") != std::string::npos, list_->gui.messages[0].c_str());
    }

    // A name that is no UTF-8 keeps its bytes through a replacement, up to the run.
    void namesThatAreNoUtf8KeepTheirBytesAndTheRunRenames() {
        // The byte e9 opens a longer UTF-8 sequence, but an underscore follows, so the name cannot
        // be decoded as UTF-8.
        list_->Add("caf\xe9_1.txt");
        list_->Add("plain_2.txt");
        auto form = Editor(epName);
        form->ReplaceInLines(*Compiled({"_(\\d)", "_0$1", true, true, false}), false);
        // EditedLines gives the names as bytes, so the e9 can be compared as it is.
        QCOMPARE(form->EditedLines(), (std::vector<std::string>{"caf\xe9_01", "plain_02"}));
        // The answer has to be waiting before StartRenaming, as nobody is there to press a button.
        list_->gui.answers = {Answer::Yes};
        form->StartRenaming();
        QCOMPARE(list_->files.Items(0).BaseName.str(), std::string("caf\xe9_01"));
        QCOMPARE(list_->files.Items(1).BaseName.str(), std::string("plain_02"));
        // Only the plain name is looked up on disk: fromStdString reads UTF-8 and would turn the
        // byte e9 into a replacement character.
        QVERIFY(QFileInfo::exists(QString::fromStdString(list_->dir.file("plain_02.txt"))));
    }

    void ctrlHOpensTheDialogAndReplaces() {
        for (const char* name : {"one_1.txt", "two_2.txt"}) list_->Add(name);
        auto form = Editor(epName);
        QCOMPARE(form->FindReplaceAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        bool seen = false;
        // The dialog is modal, so the key click below does not return until it closes. The timer
        // is therefore set first and fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TFindReplaceForm*>(QApplication::activeModalWidget());
            // Without a dialog, seen stays false and the check after the key click fails, instead
            // of a null pointer being used.
            if (!dialog) return;
            seen = true;
            QTest::keyClicks(dialog->FindEdit, QStringLiteral("_\\d"));
            dialog->RegularExpression->setChecked(true);
            QTest::keyClicks(dialog->ReplaceEdit, QStringLiteral("!"));
            // The click closes the dialog, which lets the key click below return.
            dialog->ReplaceButton->click();
        });
        QTest::keyClick(form->Text, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(seen);
        QCOMPARE(Text(*form), QStringLiteral("one!\ntwo!\n"));
    }
};

QTEST_MAIN(FindReplaceTest)
#include "find_replace_test.moc"
