// The options dialog's additions offscreen: "Number each folder from the start", "Change the
// case of letters beyond A-Z", and the live example that follows every change of a field.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "options/pattern_check.h"
#include "tests/support/scripted_ui.h"
#include "ui/options/choice_group.h"
#include "ui/options/live_example.h"
#include "ui/options/names_page.h"
#include "ui/options/number_field.h"
#include "ui/options/options_form.h"

using namespace brx;
using namespace brx::ui;

// Opens the options dialog over a small in-memory file list, works its widgets as a user would,
// and compares the example labels and the stored set with what is expected. The dialog writes its
// commits into the members here, so a test reads the result from the set after OkClick. The slot
// init runs before each test slot and data row, and rebuilds the set, the defaults, the messages
// and the list. The rows can be read only while the form is shown.
class NewOptionsTest : public QObject {
    Q_OBJECT
    OptionsSet set, defaults;
    TBrxFiles files;
    test::ScriptedUserInterface messages;

    // Shows the form before handing it out, because Rows asks isVisible, which is false for each
    // label of a window that is not shown. The two empty slots are the handlers for quick settings
    // and help, which these tests do not need.
    std::unique_ptr<TOptionsForm> Open(std::vector<std::size_t> marked = {}) {
        OptionsOwner owner{set, defaults, false, {}, {}, &messages, &files, std::move(marked)};
        auto form = std::make_unique<TOptionsForm>(owner);
        form->show();
        return form;
    }
    // The example's rows as "old -> new", and its message.
    static QStringList Rows(const TOptionsForm& form) {
        // Labels that are not visible are skipped, so the length of the result is the number of
        // rows on screen and an empty list gives no rows at all.
        QStringList rows;
        const LiveExample& example = *form.Example;
        for (std::size_t i = 0; i < LiveExample::kShown; ++i)
            if (example.OldNames[i]->isVisible())
                rows << example.OldNames[i]->text() + " -> " + example.NewNames[i]->text();
        return rows;
    }
    // Selecting everything first makes the first key replace the old text. The text goes in key by
    // key, so the example passes through each unfinished text on the way, and the callers compare
    // only the final state.
    static void TypeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

private slots:
    void init() {
        set = OptionsSet{};
        set.Options = DefaultOptionsRecord();
        // Taken after the options record is filled in, so that both sets start equal.
        defaults = set;
        messages.messages.clear();
        files.FreeAll();
        // Folder a holds indexes 0 and 1, b holds 2 and 3, c holds 4. The example shows the first
        // three, so its third row is the first file of a new folder, which is what numbering per
        // folder needs to become visible.
        for (const char* dir : {"/p/a", "/p/a", "/p/b", "/p/b", "/p/c"}) files.Add(false, dir, "img", "JPG", 0, 0, 0, 0, 0);
        // The ß tells the two case rules apart: it lies beyond A-Z and its upper case is two
        // letters.
        files.Items(1).BaseName = "straße";
        files.Items(4).BaseName = "x";
    }

    void theTwoChoicesLoadAndStoreTheirFlags_data() {
        QTest::addColumn<std::uint32_t>("flags");
        QTest::newRow("neither") << std::uint32_t{0};
        QTest::newRow("per folder") << std::uint32_t{rfNumberPerFolder};
        QTest::newRow("every letter") << std::uint32_t{rfUnicodeCase};
        QTest::newRow("both") << std::uint32_t{rfNumberPerFolder | rfUnicodeCase};
    }
    void theTwoChoicesLoadAndStoreTheirFlags() {
        QFETCH(std::uint32_t, flags);
        // rfEnumerate switches on the group that holds the first box, and rfSubdirs is there to
        // show that flags other than the two under test survive the commit.
        set.Options.Flags = flags | rfEnumerate | rfSubdirs;
        // A case mode other than unchanged turns "Change case" on, without which the second box
        // would be disabled.
        set.Options.CaseMode = cmUpper;
        auto form = Open();
        QCOMPARE(form->Names->NumberPerFolder->text(), QStringLiteral("Number each folder from the start"));
        QCOMPARE(form->Names->UnicodeCase->text(), QStringLiteral("Change the case of letters beyond A-Z"));
        QVERIFY(!form->Names->NumberPerFolder->toolTip().isEmpty());
        QVERIFY(!form->Names->UnicodeCase->toolTip().isEmpty());
        QCOMPARE(form->Names->NumberPerFolder->isChecked(), (flags & rfNumberPerFolder) != 0);
        QCOMPARE(form->Names->UnicodeCase->isChecked(), (flags & rfUnicodeCase) != 0);
        // Toggled both ways and stored: the other flags keep their values.
        form->Names->NumberPerFolder->toggle();
        form->Names->UnicodeCase->toggle();
        form->OkClick();
        // The exclusive or flips just the two bits: a row that starts with rfNumberPerFolder alone
        // must end with rfUnicodeCase alone, and "both" must end with neither.
        QCOMPARE(set.Options.Flags, (flags ^ (rfNumberPerFolder | rfUnicodeCase)) | rfEnumerate | rfSubdirs);
    }

    void theChoicesFollowTheirGroupsEnabling() {
        auto form = Open();
        QVERIFY(!form->Names->NumberPerFolder->isEnabled());  // "Enumerate files" is clear
        QVERIFY(!form->Names->UnicodeCase->isEnabled());      // "Change case" is clear
        // Each box depends on its own switch: numbering per folder on "Enumerate files", the
        // letters beyond A-Z on "Change case".
        form->Names->Enumerate->setChecked(true);
        form->Names->ChangeCase->setChecked(true);
        QVERIFY(form->Names->NumberPerFolder->isEnabled());
        QVERIFY(form->Names->UnicodeCase->isEnabled());
    }

    // Builds one state step by step, so each expectation depends on the fields set before it, and
    // the order of the steps matters.
    void theExampleFollowsTyping() {
        auto form = Open();
        QCOMPARE(Rows(*form), (QStringList{"img.JPG -> img.JPG", "straße.JPG -> straße.JPG", "img.JPG -> img.JPG"}));
        form->Names->ChangeName->setChecked(true);
        TypeInto(form->Names->NameEdit, QStringLiteral("pic"));
        QCOMPARE(Rows(*form), (QStringList{"img.JPG -> pic.JPG", "straße.JPG -> pic.JPG", "img.JPG -> pic.JPG"}));
        QTest::keyClick(form->Names->NameEdit, Qt::Key_Backspace);
        QCOMPARE(form->Example->NewNames[0]->text(), QStringLiteral("pi.JPG"));
        // Every field that composing reads: numbers, per folder, the case with every letter.
        form->Names->Enumerate->setChecked(true);
        form->Names->Digits->setValue(3);
        QCOMPARE(Rows(*form), (QStringList{"img.JPG -> pi001.JPG", "straße.JPG -> pi002.JPG", "img.JPG -> pi003.JPG"}));
        // The third file is the first one in /p/b, so its number goes back from 003 to 001, while
        // the second, still in /p/a, keeps 002.
        form->Names->NumberPerFolder->setChecked(true);
        QCOMPARE(Rows(*form), (QStringList{"img.JPG -> pi001.JPG", "straße.JPG -> pi002.JPG", "img.JPG -> pi001.JPG"}));
        // The start value holds for each folder: the first file of /p/b gets 005 and the second of
        // /p/a gets 006.
        form->Names->Start->setValue(5);
        QCOMPARE(form->Example->NewNames[2]->text(), QStringLiteral("pi005.JPG"));
        // Without wildcards the star is refused, so the example is compared only after the box
        // below is checked; from then on it stands for the old name.
        TypeInto(form->Names->NameEdit, QStringLiteral("*"));
        form->Names->Wildcards->setChecked(true);
        form->Names->ChangeCase->setChecked(true);
        form->Names->CharacterCase->SetIndex(0);  // UPPERCASE
        QCOMPARE(form->Example->NewNames[1]->text(), QStringLiteral("STRAßE006.JPG"));
        // With A-Z only, the ß stayed as it was in STRAßE; now it becomes SS, so the name grows by
        // one letter.
        form->Names->UnicodeCase->setChecked(true);
        QCOMPARE(form->Example->NewNames[1]->text(), QStringLiteral("STRASSE006.JPG"));
        // Composing is no more than typing costs: well under a frame per keystroke.
        QElapsedTimer timer;
        timer.start();
        // The limit for the 50 keys is 50 * 16 = 800 ms in all, so a single slow key does not fail
        // the test.
        for (int i = 0; i < 50; ++i) QTest::keyClick(form->Names->NameEdit, Qt::Key_A);
        QVERIFY2(timer.elapsed() < 50 * 16, qPrintable(QString::number(timer.elapsed())));
        // Nothing was committed meanwhile.
        QCOMPARE(set.Name, std::string());
        QVERIFY(messages.messages.empty());
    }

    void aRefusedTextShowsTheCheckMessageAtOnce() {
        auto form = Open();
        form->Names->ChangeName->setChecked(true);
        TypeInto(form->Names->NameEdit, QStringLiteral("a/b"));
        QCOMPARE(form->Example->Message->text(), QString::fromLatin1(kIllegalNameField));
        // A refused text leaves the new name empty rather than showing the last good one.
        QCOMPARE(form->Example->NewNames[0]->text(), QString());
        TypeInto(form->Names->NameEdit, QStringLiteral("ok"));
        QCOMPARE(form->Example->Message->text(), QString());
        QCOMPARE(form->Example->NewNames[0]->text(), QStringLiteral("ok.JPG"));
        form->Names->ChangeExt->setChecked(true);
        TypeInto(form->Names->ExtEdit, QStringLiteral("x:y"));
        QCOMPARE(form->Example->Message->text(), QString::fromLatin1(kIllegalExtField));
        TypeInto(form->Names->ExtEdit, QStringLiteral("y"));
        QCOMPARE(form->Example->Message->text(), QString());
        QCOMPARE(form->Example->NewNames[0]->text(), QStringLiteral("ok.y"));
        // The advanced method lets through what composing refuses: its message shows.
        form->Names->Method->SetIndex(1);
        // The text passes the field check of the advanced method and fails only when a name is
        // composed from it, so the message comes from a different place than the two above.
        TypeInto(form->Names->NameEdit, QStringLiteral("<*>"));
        QVERIFY2(form->Example->Message->text().contains(QStringLiteral("is not a valid integer value")),
                 qPrintable(form->Example->Message->text()));
        QVERIFY(messages.messages.empty());  // no box while typing
    }

    void theMarkedEntriesAreShownWhenGiven() {
        // The marks are given as 4, 2 but the rows come in list order: index 2 is "img" and index
        // 4 is "x".
        auto form = Open({4, 2});
        QCOMPARE(Rows(*form), (QStringList{"img.JPG -> img.JPG", "x.JPG -> x.JPG"}));
        files.FreeAll();
        auto empty = Open();
        QCOMPARE(Rows(*empty), QStringList{});
        QCOMPARE(empty->Example->Message->text(), QStringLiteral("The list has no files to show."));
    }
};

QTEST_MAIN(NewOptionsTest)
#include "new_options_test.moc"
