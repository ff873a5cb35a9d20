// Enter in every dialog presses its default button wherever Down, Right or Tab moved the
// focus: no button takes over Enter by being focused, so an arrow key onto Cancel (or Undo)
// never turns Enter into it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/about_form.h"
#include "app/history_form.h"
#include "app/preferences_form.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/app/journaled_run.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/edit/edit_choice_form.h"
#include "ui/edit/find_replace_form.h"
#include "ui/filelist/name_list_form.h"
#include "ui/options/options_form.h"
#include "ui/search/add_files_form.h"
#include "ui/search/file_search_form.h"

using namespace brx;
using namespace brx::ui;

// A table of eight dialogs is run against three keys, 24 runs, each with a fixture, list window
// and dialog of its own. A run starts with the focus on the button Enter should press, moves it
// with the key, then sends Enter to whatever holds the focus. In a QDialog a focused push button
// with autoDefault becomes the default one, and that is what the runs would catch.
class DialogKeysTest : public QObject {
    Q_OBJECT

    // A dialog as the program opens it, and the button Enter must press.
    struct Opened {
        // Owns the dialog; enterButton is a child of it and is valid only as long as the dialog
        // is.
        std::unique_ptr<QDialog> dialog;
        QPushButton* enterButton;
    };
    struct Case {
        const char* name;
        std::function<Opened(test::ListFixture&, TNameListForm&, OptionsOwner&)> open;
        // The code QDialog::result() must give: Accepted for the buttons that confirm, Rejected
        // for the history window's Close.
        int expected;
    };

private slots:
    void init() { test::ResetStore(); }

    void enterPressesTheDefaultButtonWhereverTheFocusWent() {
        const Case cases[] = {
            {"options", [](auto&, auto&, OptionsOwner& owner) {
                 auto d = std::make_unique<TOptionsForm>(owner);
                 // Read before the move: once d has been moved into Opened it is null, and
                 // d->OkButton could no longer be reached. The other cases do the same.
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            {"file search", [](test::ListFixture& f, TNameListForm& list, OptionsOwner& owner) {
                 auto d = std::make_unique<TFileSearchForm>(list, &owner.Defaults, f.gui);
                 // A full path into the fixture's folder, so that the search Enter accepts has a
                 // mask naming a place of the test's own.
                 d->Settings().TakeSwitch(f.dir.path() + "/*.txt", false);
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            {"add files", [](test::ListFixture& f, TNameListForm& list, auto&) {
                 auto d = std::make_unique<TAddFiles>(list, f.gui, std::nullopt);
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            {"edit options", [](test::ListFixture& f, auto&, auto&) {
                 auto d = std::make_unique<TEditChoiceForm>(f.options);
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            {"find and replace", [](test::ListFixture& f, auto&, auto&) {
                 auto d = std::make_unique<TFindReplaceForm>(false, f.gui);
                 d->FindEdit->setText(QStringLiteral("a"));
                 QPushButton* replace = d->ReplaceButton;
                 return Opened{std::move(d), replace};
             }, QDialog::Accepted},
            {"preferences", [](auto&, auto&, auto&) {
                 auto d = std::make_unique<TPreferences>(nullptr);
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            {"about", [](auto&, auto&, auto&) {
                 auto d = std::make_unique<TAboutForm>(nullptr);
                 QPushButton* ok = d->OkButton;
                 return Opened{std::move(d), ok};
             }, QDialog::Accepted},
            // The history window has no OK: Enter closes it and never undoes a renaming.
            {"history", [](test::ListFixture& f, TNameListForm&, OptionsOwner&) {
                 // One renaming in the history, chosen, so that Undo is there to be reached.
                 if (test::RenameJournaled(f.dir.write("b.txt", "b"), "c") != 1) qFatal("no renaming to list");
                 // QFAIL records the failure and returns from this callback alone; the run goes on
                 // to its own checks.
                 auto d = std::make_unique<THistoryForm>(f.gui, [](const JournalActionResult&) {
                     QFAIL("Enter acted on a renaming");
                 });
                 d->Runs()->setCurrentItem(d->Runs()->topLevelItem(0));
                 // qFatal ends the program here because QVERIFY cannot be used: it returns without
                 // a value, and this function must return an Opened.
                 if (!d->UndoButton()->isEnabled()) qFatal("the renaming cannot be undone");
                 QPushButton* close = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
                 return Opened{std::move(d), close};
             }, QDialog::Rejected},
        };
        for (const Case& c : cases) {
            for (const auto key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab}) {
                // The history window reads the journals of this run alone.
                test::TempDir stateHome;
                // Set before the dialog is opened, since the history case renames a file and reads
                // the journal back within open.
                test::ScopedEnv stateEnv{"XDG_STATE_HOME", stateHome.path().c_str()};
                test::ListFixture f;
                f.Add("a.txt");
                TNameListForm list(f.options, f.gui, f.layout);
                OptionsSet defaults = f.options;
                OptionsOwner owner{f.options, defaults, false, [](QuickSetting) {}, [](HelpTopic) {}, &f.gui};
                // Declared last, so the dialog is destroyed before the list, options and fixture
                // it was built on.
                Opened opened = c.open(f, list, owner);
                QDialog& dialog = *opened.dialog;
                dialog.show();
                dialog.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                opened.enterButton->setFocus();
                QTest::keyClick(dialog.focusWidget(), key);
                QWidget* moved = dialog.focusWidget();
                QVERIFY2(moved, c.name);
                // Enter goes to the widget the key led to, not to enterButton, or a button that
                // takes over Enter would go unnoticed.
                QTest::keyClick(moved, Qt::Key_Return);
                // Names the failing run, with the key in hexadecimal: Key_Down is 0x01000015 and
                // shows as 1000015.
                const QString what = QStringLiteral("%1, Enter after key %2 on %3")
                                         .arg(QString::fromLatin1(c.name))
                                         .arg(int(key), 0, 16)
                                         .arg(QString::fromLatin1(moved->metaObject()->className()));
                // Must come before the result check: a dialog that was not closed still has result
                // 0, which equals Rejected, so the history case would pass with the window open.
                QVERIFY2(dialog.isHidden(), qPrintable(what + ": still open"));
                QVERIFY2(dialog.result() == c.expected, qPrintable(what));
            }
        }
    }
};

BRX_APP_TEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
