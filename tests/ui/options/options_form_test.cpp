// The options dialog: the load and the commit of every field, the enabling rules, the number
// fields' bounds, the checks with their messages, the row buttons, "&Default", "Save every
// time", the "&Quick Settings" menu and the help topics.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "engine/compose/date_code.h"
#include "options/increment.h"
#include "options/options_file.h"
#include "options/options_reset.h"
#include "options/pattern_check.h"
#include "options/presets.h"
#include "platform/folder_operations.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "ui/options/choice_group.h"
#include "ui/options/date_rows.h"
#include "ui/options/dates_page.h"
#include "ui/options/names_page.h"
#include "ui/options/number_field.h"
#include "ui/options/options_form.h"
#include "ui/options/target_directory.h"

using namespace brx;
using namespace brx::ui;

namespace {

// Drives the options dialog through its widgets and compares three things: what the fields show
// after a load, what a commit writes to the current and the default set, and which messages are
// raised. Most tests fill the set, open the form, change fields, call OkClick or DefaultClick and
// then read the sets. Quick settings and help requests come back through handlers that record
// them. The fixture object lives through all tests, so init clears the sets and the records before
// each one, while the temporary folder stays.
FILETIME Moment(int year, int month, int day, int hour, int minute, int second) {
    const SYSTEMTIME st{.Year = year, .Month = month, .Day = day, .Hour = hour, .Minute = minute, .Second = second};
    FILETIME ft = 0;
    // Aborts rather than returning 0, so that a mistyped date in a test cannot turn into an
    // expected value.
    if (!SystemTimeToFileTime(st, ft)) qFatal("no such moment");
    return ft;
}

// An increase is stored as a moment counted from 1 January 1980: nothing added is that day itself,
// and 1 month with 28 days is 29 February 1980. The arguments run from years down to seconds,
// whereas the rows read by Fields start with the days.
FILETIME Step(int years, int months, int days, int hours, int minutes, int seconds) {
    FILETIME ft = 0;
    if (!EncodeIncrement({years, months, days, hours, minutes, seconds}, ft)) qFatal("no such increment");
    return ft;
}

// The six fields of a date row, as shown.
QList<int> Fields(const DateRow& row) {
    // The order is day, month, year, as on screen and unlike Moment. The month box counts from 0,
    // so 1 is added: "Nov" has index 10 and is read as 11.
    return {row.Day->value(), row.Month->currentIndex() + 1, row.Year->value(),
            row.Hour->value(), row.Minute->value(), row.Second->value()};
}
QList<int> Fields(const IncreaseRow& row) {
    // No 1 is added here: the first entry of this month box is "0", so the index is already the
    // number of months.
    return {row.Days->value(), row.Months->currentIndex(), row.Years->value(),
            row.Hours->value(), row.Minutes->value(), row.Seconds->value()};
}

// Takes day, month, year, the reverse of Moment. The fields accept a day that the month does not
// have, such as 31 April; it is refused only at the commit, so the order of these calls does not
// matter.
void SetFields(DateRow& row, int day, int month, int year, int hour, int minute, int second) {
    row.Day->setValue(day);
    row.Month->setCurrentIndex(month - 1);
    row.Year->setValue(year);
    row.Hour->setValue(hour);
    row.Minute->setValue(minute);
    row.Second->setValue(second);
}

bool SameSet(const OptionsSet& a, const OptionsSet& b) {
    // Comparing the encoded form covers each field that is written to a set file, without a list
    // of fields to keep up to date here.
    return EncodeOptionsSet(a) == EncodeOptionsSet(b);
}

}  // namespace

// The members are initialised in the order of declaration, and target and setFile are made from
// tmp, so tmp has to stay first. It is then also destroyed last.
class OptionsFormTest : public QObject {
    Q_OBJECT
    test::TempDir tmp;
    // Has no slash at the end, while the dialog stores directories with one; the tests add it
    // where they compare.
    std::string target = tmp.mkdir("target");
    // Both "&Save as" and "&Open" use this one path, so what the first writes the second reads
    // back.
    std::string setFile = tmp.file("saved.bxs");
    OptionsSet set, defaults;
    test::ScriptedUserInterface messages;
    // Filled by the handlers that Open installs, in the order of the calls, so a test can compare
    // whole sequences.
    std::vector<QuickSetting> commands;
    std::vector<HelpTopic> topics;

    // A set in which every field the dialog shows differs from its default.
    OptionsSet FullSet() const {
        OptionsSet s;
        // The last three flags belong to the search for files and have no control in the dialog.
        // They are set here so that a commit that drops them is noticed.
        s.Options.Flags = rfEnumerate | rfRecycleOnConflict | rfChangeName | rfChangeExt | rfWildcards |
                          rfAdvanced | rfDisregardExt | rfClockDate | rfSubdirs | rfUseHidden | rfHidden;
        s.Options.CaseMode = cmTitle;
        s.Options.Digits = 4;
        s.Options.Step = 25;
        s.Options.Start = 1234567;
        s.Options.Transport = tpCopy;
        // The two masks differ on purpose: "Created:" has its date box checked but its increase
        // box clear, so mixing them up shows.
        s.Options.DateSet = dbCreated | dbWritten;
        s.Options.DateIncrease = dbWritten;
        // This one, EditChoice, Columns, AddFiles and Filters are not shown by the dialog; their
        // odd values prove that a commit leaves them alone.
        s.Options.Padding = 9;
        s.Options.CreationTime = Moment(2001, 2, 3, 4, 5, 6);
        s.Options.WriteTime = Moment(2010, 11, 30, 23, 59, 58);
        s.Options.AccessTime = Moment(1999, 12, 31, 12, 0, 1);
        s.Options.CreationStep = Step(0, 0, 1, 0, 0, 0);
        s.Options.WriteStep = Step(1, 2, 3, 4, 5, 6);
        s.Options.AccessStep = Step(10, 11, 27, 23, 59, 59);
        // Bits 1, 2, 4 and 32 are read-only, hidden, system and archive. The mask tells which
        // attributes are to be set, the value what they are set to.
        s.Options.AttrMask = 1 | 2 | 32;
        s.Options.AttrValue = 1 | 4;  // system: stored though not in the mask
        s.Options.EditChoice = 3;
        s.Options.Columns = 7;
        s.Name = "pic<#>";
        s.Ext = "\"JPG:jpg\"";
        // Carries the slash already, so that loading and storing the set unchanged gives equal
        // bytes.
        s.Path = target + "/";
        s.AddFiles = "/somewhere";
        s.DateString = "yyyymmdd";
        s.Filters = {"*.jpg", "*.png"};
        return s;
    }

    // Does not show the form; tests that need focus, visibility or positions call show themselves.
    // No file list is passed.
    std::unique_ptr<TOptionsForm> Open(bool saveEveryTime = false) {
        OptionsOwner owner{set, defaults, saveEveryTime,
                           [this](QuickSetting c) {
                               // The handler plays the part of the program: it records the command
                               // and changes the set itself. The dialog reloads its fields from
                               // the set afterwards, so the change must be complete when the
                               // handler returns.
                               commands.push_back(c);
                               switch (c) {
                               case QuickSetting::ResetAll: ResetAll(set); break;
                               case QuickSetting::ResetNames: ResetNames(set); break;
                               case QuickSetting::ResetDates: ResetDates(set); break;
                               case QuickSetting::ResetAttributes: ResetAttributes(set); break;
                               case QuickSetting::Open: LoadOptionsSet(set, setFile); break;
                               case QuickSetting::SaveAs: SaveOptionsSet(set, setFile); break;
                               }
                           },
                           [this](HelpTopic t) { topics.push_back(t); }, &messages};
        return std::make_unique<TOptionsForm>(owner);
    }

    // Looks a command up by its full caption, with the "&" of the shortcut. A missing caption ends
    // the run, so callers can use the result without a check for null.
    static QAction* MenuCommand(TOptionsForm& form, const QString& text) {
        for (QAction* a : form.QuickSettingsMenu->actions())
            if (a->text() == text) return a;
        qFatal("no menu command %s", qPrintable(text));
    }

private slots:
    // Qt Test calls this before each test slot and each data row, on the same object. Files under
    // tmp are not removed, so a test must not count on an empty folder.
    void init() {
        set = OptionsSet{};
        defaults = OptionsSet{};
        messages = {};
        commands.clear();
        topics.clear();
    }

    void presetsAreListedWhenTheMenuOpensAndApplyToTheFields() {
        // Has to come before PresetsFolder and PresetFile are asked for their paths, so that the
        // preset is written below the temporary folder and not among the user's own settings.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tmp.mkdir("config")));
        OptionsSet preset;
        preset.Name = "pre<#>";
        QVERIFY(CreateFolders(PresetsFolder()).ok);
        SaveOptionsSet(preset, PresetFile("Pictures"));
        set.Name = "before";
        auto form = Open();
        QCOMPARE(form->Names->NameEdit->text(), QStringLiteral("before"));
        // The menu is not really opened, so its signal is sent by hand; it is what makes the
        // dialog list the presets.
        emit form->QuickSettingsMenu->aboutToShow();
        QAction* apply = nullptr;
        for (QAction* a : form->QuickSettingsMenu->actions())
            if (a->text() == QStringLiteral("Pictures")) apply = a;
        // Stops the test here if the preset was not listed, since the pointer is used right below.
        QVERIFY(apply);
        apply->trigger();
        // The preset has to reach both the set and the field; one without the other would mean
        // that the reload or the change is missing.
        QCOMPARE(set.Name, std::string("pre<#>"));
        QCOMPARE(form->Names->NameEdit->text(), QStringLiteral("pre<#>"));
        // The variable belongs to the whole process and would otherwise still point to the
        // temporary folder in later tests.
        qunsetenv("XDG_CONFIG_HOME");
    }

    void hasItsCaptionMenuPagesAndButtons() {
        auto form = Open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Options"));
        QVERIFY(!(form->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(form->QuickSettingsMenu->title(), QStringLiteral("&Quick Settings"));
        QStringList menu;
        // A separator has no caption, so it is written as "-" to have its place in the order
        // checked too.
        for (QAction* a : form->QuickSettingsMenu->actions()) menu << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(menu, (QStringList{"&Reset all", "Reset &names", "Reset &dates", "Reset &attributes", "-",
                                    "&Open", "&Save as"}));
        QCOMPARE(form->Pages->count(), 2);
        QCOMPARE(form->Pages->tabText(0), QStringLiteral("Names"));
        QCOMPARE(form->Pages->tabText(1), QStringLiteral("Dates and attributes"));
        // Left to right; "&OK" first in the tab order, with the focus when the dialog opens.
        const QList<QPushButton*> buttons = {form->ConventionsButton, form->DefaultButton, form->CancelButton,
                                             form->OkButton};
        QStringList captions;
        for (QPushButton* b : buttons) captions << b->text();
        QCOMPARE(captions, (QStringList{"Conventions", "&Default", "&Cancel", "&OK"}));
        // Focus and button positions are settled only once the window is on screen, hence the wait
        // before the checks below.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Positions are mapped to the dialog because x() counts from a button's own parent, and
        // the buttons need not share one.
        for (int i = 0; i + 1 < buttons.size(); ++i)
            QVERIFY(buttons[i]->mapTo(form.get(), QPoint()).x() < buttons[i + 1]->mapTo(form.get(), QPoint()).x());
        QCOMPARE(QApplication::focusWidget(), form->OkButton);
        // Fixed size: what the contents need.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(form->width() >= form->sizeHint().width());
        // Esc is "&Cancel".
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(!form->isVisible());
    }

    void loadShowsEveryField() {
        set = FullSet();
        auto form = Open();
        const NamesPage& n = *form->Names;
        QCOMPARE(n.NameEdit->text(), QStringLiteral("pic<#>"));
        QCOMPARE(n.ExtEdit->text(), QStringLiteral("\"JPG:jpg\""));
        QCOMPARE(n.DateEdit->text(), QStringLiteral("yyyymmdd"));
        QCOMPARE(QString::fromStdString(n.Target->Directory()), QString::fromStdString(target + "/"));
        // The choices stand as move, leave, copy, so tpCopy is the third.
        QCOMPARE(n.Transport->Index(), 2);
        QCOMPARE(n.OnConflict->Index(), 1);
        QCOMPARE(n.Start->value(), 1234567);
        QCOMPARE(n.Step->value(), 25);
        QCOMPARE(n.Digits->value(), 4);
        QCOMPARE(n.Method->Index(), 1);
        QVERIFY(n.Enumerate->isChecked() && n.ChangeName->isChecked() && n.ChangeExt->isChecked());
        QVERIFY(n.Wildcards->isChecked() && n.DisregardExt->isChecked() && n.ChangeCase->isChecked());
        // The unchanged mode has no choice of its own: it is the clear "Change case" box. The four
        // choices are upper case, lower case, title case and title case for every word.
        QCOMPARE(n.CharacterCase->Index(), 2);  // "Title case"
        QCOMPARE(n.CharacterCase->Choice(2)->text(), QStringLiteral("Title case"));
        QCOMPARE(n.DateSource->Index(), 1);
        QCOMPARE(n.DateSource->title(), QStringLiteral("Date (insert code: '|') "));

        const DatesPage& d = *form->Dates;
        // The rows stand as created, modified, accessed. Distinct values in each slot of the full
        // set make a swapped pair fail here.
        QCOMPARE(d.DateRows[0]->Box->text(), QStringLiteral("Created:"));
        QCOMPARE(d.DateRows[1]->Box->text(), QStringLiteral("Modified:"));
        QCOMPARE(d.DateRows[2]->Box->text(), QStringLiteral("Accessed:"));
        QCOMPARE(Fields(*d.DateRows[0]), (QList<int>{3, 2, 2001, 4, 5, 6}));
        QCOMPARE(Fields(*d.DateRows[1]), (QList<int>{30, 11, 2010, 23, 59, 58}));  // the last-write slot
        QCOMPARE(Fields(*d.DateRows[2]), (QList<int>{31, 12, 1999, 12, 0, 1}));
        QCOMPARE(d.DateRows[1]->Month->currentText(), QStringLiteral("Nov"));
        QVERIFY(d.DateRows[0]->Box->isChecked() && d.DateRows[1]->Box->isChecked());
        QVERIFY(!d.DateRows[2]->Box->isChecked());
        // The stored increase of one day comes back as 1 in the first field, since the days lead.
        QCOMPARE(Fields(*d.IncreaseRows[0]), (QList<int>{1, 0, 0, 0, 0, 0}));
        QCOMPARE(Fields(*d.IncreaseRows[1]), (QList<int>{3, 2, 1, 4, 5, 6}));
        QCOMPARE(Fields(*d.IncreaseRows[2]), (QList<int>{27, 11, 10, 23, 59, 59}));
        QVERIFY(!d.IncreaseRows[0]->Box->isChecked() && d.IncreaseRows[1]->Box->isChecked());
        QStringList attributes;
        QList<bool> mask, value;
        // The boxes stand in the order read-only, archive, system, hidden, which is the bit order
        // 1, 32, 4, 2 and not ascending.
        for (int i = 0; i < 4; ++i) {
            attributes << d.AttributeBoxes[i]->text();
            mask << d.SetBoxes[i]->isChecked();
            value << d.AttributeBoxes[i]->isChecked();
        }
        QCOMPARE(attributes, (QStringList{"Read-only", "Archive", "System", "Hidden"}));
        // The mask 1 | 2 | 32 lacks only the bit 4, so the third box is clear.
        QCOMPARE(mask, (QList<bool>{true, true, false, true}));
        // The value 1 | 4 gives read-only and system. System shows as checked although its mask
        // box is clear: the two columns are loaded independently.
        QCOMPARE(value, (QList<bool>{true, false, true, false}));
    }

    // A plain load and commit must not alter a single stored value. Fields that are shown in
    // another form, such as the months, the attribute bits and the directory, are the ones most
    // easily changed on the way.
    void okStoresWhatTheLoadShowed() {
        set = FullSet();
        const OptionsSet before = set;
        auto form = Open();
        form->OkClick();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(messages.messages.empty());
        QVERIFY(SameSet(set, before));
        QVERIFY(SameSet(defaults, OptionsSet{}));  // "Save on requests"
    }

    void dateSourceTakenIsItsOwnChoice() {
        // A set may hold both flags; the taken date then wins, and the commit clears the clock
        // flag so that just one of them is left.
        for (const TOptionFlags flags : {TOptionFlags(rfTakenDate), TOptionFlags(rfTakenDate | rfClockDate)}) {
            set = FullSet();
            // The full set carries rfClockDate, so it is removed first; otherwise the first round
            // would equal the second.
            set.Options.Flags = (set.Options.Flags & ~TOptionFlags(rfClockDate)) | flags;
            auto form = Open();
            QCOMPARE(form->Names->DateSource->Index(), 2);
            QCOMPARE(form->Names->DateSource->Choice(2)->text(), QStringLiteral("Taken"));
            QVERIFY(!form->Names->DateSource->Choice(2)->toolTip().isEmpty());
            form->OkClick();
            QVERIFY(set.Has(rfTakenDate) && !set.Has(rfClockDate));
        }
        // Now the change is made on screen: from the clock choice that the full set loads to
        // "Taken", and then back again from the set just stored.
        set = FullSet();
        auto form = Open();
        form->Names->DateSource->SetIndex(2);
        form->OkClick();
        QVERIFY(set.Has(rfTakenDate) && !set.Has(rfClockDate));
        auto again = Open();
        again->Names->DateSource->SetIndex(1);
        again->OkClick();
        QVERIFY(!set.Has(rfTakenDate) && set.Has(rfClockDate));
    }

    // Gives nearly every control a value other than the loaded one, so a field that is not written
    // back shows up as its old value.
    void okStoresEveryControlAndKeepsTheRest() {
        set = FullSet();
        auto form = Open();
        NamesPage& n = *form->Names;
        n.NameEdit->setText(QStringLiteral("x*"));
        n.ExtEdit->setText(QString());
        n.DateEdit->setText(QStringLiteral("'Shot' yymmdd"));
        n.Transport->SetIndex(0);
        n.OnConflict->SetIndex(0);
        n.Start->setValue(0);
        n.Step->setValue(1000);
        n.Digits->setValue(9);
        n.Method->SetIndex(0);
        // Start, step and digits were changed above and are disabled by this, yet they must still
        // be stored: a disabled control keeps and commits its value.
        n.Enumerate->setChecked(false);
        n.ChangeName->setChecked(false);
        n.DisregardExt->setChecked(false);
        n.ChangeExt->setChecked(false);
        n.CharacterCase->SetIndex(3);
        n.DateSource->SetIndex(0);
        DatesPage& d = *form->Dates;
        // 29 February exists in the leap year 2024, so the check of the days lets it pass.
        SetFields(*d.DateRows[1], 29, 2, 2024, 13, 14, 15);  // "Modified:"
        d.DateRows[0]->Box->setChecked(false);
        d.DateRows[2]->Box->setChecked(true);
        d.IncreaseRows[2]->Box->setChecked(true);
        // 30 days are allowed only because the months are set to 0 on the next line: 1 January
        // plus 30 days is 31 January. The old 11 months would give 31 December, which exists as
        // well.
        d.IncreaseRows[2]->Days->setValue(30);
        d.IncreaseRows[2]->Months->setCurrentIndex(0);
        // Together with the next line this turns the mask from 1 | 2 | 32 into 1 | 2 | 4.
        d.SetBoxes[1]->setChecked(false);  // archive
        d.SetBoxes[2]->setChecked(true);   // system
        // Adds the bit 2 to the value 1 | 4, which makes 1 | 2 | 4.
        d.AttributeBoxes[3]->setChecked(true);  // hidden
        form->OkClick();
        QVERIFY2(messages.messages.empty(), messages.messages.empty() ? "" : messages.messages[0].c_str());

        QCOMPARE(set.Name, std::string("x*"));
        QCOMPARE(set.Ext, std::string());
        QCOMPARE(set.DateString, std::string("'Shot' yymmdd"));
        QCOMPARE(set.Path, target + "/");
        const TOptionsRecord& h = set.Options;
        QCOMPARE(int(h.Transport), int(tpMove));
        QCOMPARE(h.Start, 0);
        QCOMPARE(int(h.Step), 1000);
        QCOMPARE(int(h.Digits), 9);
        // Index 3 is the last choice, title case for every word.
        QCOMPARE(int(h.CaseMode), int(cmTitleEveryWord));
        // The dialog's flags as the controls say; the search flags as they were.
        QCOMPARE(h.Flags, TOptionFlags(rfWildcards | rfSubdirs | rfUseHidden | rfHidden));
        QCOMPARE(h.WriteTime, Moment(2024, 2, 29, 13, 14, 15));
        QCOMPARE(h.AccessTime, Moment(1999, 12, 31, 12, 0, 1));
        // The box of this row was cleared, which only takes its bit out of DateSet; the moment
        // itself stays stored.
        QCOMPARE(h.CreationTime, Moment(2001, 2, 3, 4, 5, 6));
        QCOMPARE(int(h.DateSet), int(dbWritten | dbAccessed));
        QCOMPARE(int(h.DateIncrease), int(dbWritten | dbAccessed));
        // Only days and months were changed in the row, so the 10 years and the time of 23:59:59
        // come from the loaded step.
        QCOMPARE(h.AccessStep, Step(10, 0, 30, 23, 59, 59));
        QCOMPARE(int(h.AttrMask), 1 | 2 | 4);
        QCOMPARE(int(h.AttrValue), 1 | 2 | 4);
        // What the dialog does not show keeps its value.
        QCOMPARE(int(h.Padding), 9);
        QCOMPARE(int(h.EditChoice), 3);
        QCOMPARE(int(h.Columns), 7);
        QCOMPARE(set.AddFiles, std::string("/somewhere"));
        QCOMPARE(set.Filters, (std::vector<std::string>{"*.jpg", "*.png"}));

        // "Change case" clear stores case mode 0 whatever the choice.
        set.Options.CaseMode = cmLower;
        auto again = Open();
        QCOMPARE(again->Names->CharacterCase->Index(), 1);
        again->Names->ChangeCase->setChecked(false);
        again->OkClick();
        QCOMPARE(int(set.Options.CaseMode), int(cmUnchanged));
    }

    // A set with impossible values has to open without a message. The load pulls each value to the
    // nearest bound, and the commit stores what is shown, so opening and pressing OK repairs the
    // set.
    void outOfRangeValuesShowAndStoreAsTheBounds() {
        // The first-start head: time slots of 0, and numbers a foreign file may hold.
        set.Options.Digits = 0;
        set.Options.Step = 5000;
        set.Options.Start = -3;
        // No such mode exists; values beyond the last choice select the last one, here and for the
        // transport.
        set.Options.CaseMode = 9;
        set.Options.Transport = 7;
        // Given without a slash to show that the commit adds one.
        set.Path = target;
        auto form = Open();
        QCOMPARE(form->Names->Digits->value(), 1);
        QCOMPARE(form->Names->Step->value(), 1000);
        QCOMPARE(form->Names->Start->value(), 0);
        QCOMPARE(form->Names->CharacterCase->Index(), 3);
        QCOMPARE(form->Names->Transport->Index(), 2);
        // A slot of 0 lies long before 1980, the first year the fields offer, and is shown as the
        // first moment of 1980.
        for (DateRow* row : form->Dates->DateRows) QCOMPARE(Fields(*row), (QList<int>{1, 1, 1980, 0, 0, 0}));
        for (IncreaseRow* row : form->Dates->IncreaseRows) QCOMPARE(Fields(*row), (QList<int>{0, 0, 0, 0, 0, 0}));
        form->OkClick();
        QCOMPARE(int(set.Options.Digits), 1);
        QCOMPARE(int(set.Options.Step), 1000);
        QCOMPARE(set.Options.Start, 0);
        QCOMPARE(int(set.Options.CaseMode), int(cmTitleEveryWord));
        QCOMPARE(int(set.Options.Transport), int(tpCopy));
        QCOMPARE(set.Path, target + "/");
        // Dates and increases end at the same number: for a date it is 1 January 1980, for an
        // increase it means that nothing is added.
        for (FILETIME slot : {set.Options.CreationTime, set.Options.WriteTime, set.Options.AccessTime,
                              set.Options.CreationStep, set.Options.WriteStep, set.Options.AccessStep})
            QCOMPARE(slot, kFileTime1980);
    }

    // Each row gives the bounds of a field, the keys typed into it and the value it must hold once
    // it loses the focus.
    void numberFieldsClampWhatIsTyped_data() {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("within") << 1 << 9 << "7" << 7;
        QTest::newRow("above") << 1 << 9 << "12" << 9;
        // Twenty digits do not fit into an int or a 64-bit number; the field has to go to its
        // maximum and not to 0 or a wrapped value.
        QTest::newRow("far above") << 0 << 9999999 << "99999999999999999999" << 9999999;
        QTest::newRow("below") << 1980 << 2105 << "1601" << 1980;
        QTest::newRow("negative") << 0 << 59 << "-5" << 0;
        QTest::newRow("empty") << 1 << 1000 << "" << 1;
        // A lone sign is not a number and counts as empty, which gives the minimum.
        QTest::newRow("sign only") << 1 << 1000 << "-" << 1;
        QTest::newRow("letters are not typed") << 0 << 59 << "4x2" << 42;
    }
    void numberFieldsClampWhatIsTyped() {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QWidget window;
        auto* field = new NumberField(minimum, maximum, &window);
        // A second widget that can take the focus is needed, since the result is compared after
        // the number field has lost it.
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setValue(maximum);
        field->setFocus();
        field->selectAll();
        // Empties the field before the typing, which matters for the row that types nothing: it
        // would otherwise keep the maximum.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        other->setFocus();  // the field loses the focus
        QCOMPARE(field->value(), value);
        // The text has to follow the value too, so that "12" does not stay on screen while the
        // field holds 9.
        QCOMPARE(field->text(), QString::number(value));
    }

    void enablingRules() {
        set.Options.Transport = tpLeave;
        auto form = Open();
        NamesPage& n = *form->Names;
        // The form is not shown. isEnabledTo takes in each parent below the window, so a control
        // in a disabled group counts as disabled too.
        const auto enabled = [](QWidget* w) { return w->isEnabledTo(w->window()); };
        // The first-start set: everything off, "Leave files", standard method.
        QVERIFY(!enabled(n.NameLabel) && !enabled(n.NameEdit));
        QVERIFY(!enabled(n.ExtLabel) && !enabled(n.ExtEdit));
        QVERIFY(enabled(n.ChangeExt));
        QVERIFY(!enabled(n.CharacterCase));
        for (QWidget* w : std::initializer_list<QWidget*>{n.StartLabel, n.Start, n.StepLabel, n.Step,
                                                           n.DigitsLabel, n.Digits})
            QVERIFY(!enabled(w));
        QVERIFY(!enabled(n.TargetLabel) && !enabled(n.Target->DriveBox) && !enabled(n.Target->DirectoryList));
        QVERIFY(enabled(n.Wildcards));

        n.ChangeName->setChecked(true);
        QVERIFY(enabled(n.NameLabel) && enabled(n.NameEdit));
        n.ChangeExt->setChecked(true);
        QVERIFY(enabled(n.ExtLabel) && enabled(n.ExtEdit));
        n.DisregardExt->setChecked(true);
        QVERIFY(!enabled(n.ChangeExt) && !enabled(n.ExtLabel) && !enabled(n.ExtEdit));
        QVERIFY(n.ChangeExt->isChecked());  // a disabled control keeps its value
        n.DisregardExt->setChecked(false);
        QVERIFY(enabled(n.ChangeExt) && enabled(n.ExtEdit));
        n.ChangeExt->setChecked(false);
        n.DisregardExt->setChecked(true);
        n.DisregardExt->setChecked(false);
        QVERIFY(enabled(n.ChangeExt) && !enabled(n.ExtEdit));  // its own rule applies again
        n.ChangeCase->setChecked(true);
        QVERIFY(enabled(n.CharacterCase));
        n.Enumerate->setChecked(true);
        QVERIFY(enabled(n.StartLabel) && enabled(n.Step) && enabled(n.Digits));
        // Clicking goes the way of the user and fires the signals that apply the rule. Move and
        // copy need a target directory, leave does not.
        n.Transport->Choice(0)->click();
        QVERIFY(enabled(n.TargetLabel) && enabled(n.Target->DirectoryList));
        n.Transport->Choice(2)->click();
        QVERIFY(enabled(n.Target->DriveBox));
        n.Transport->Choice(1)->click();
        QVERIFY(!enabled(n.Target->DriveBox));
        n.Method->Choice(1)->click();
        QVERIFY(!enabled(n.Wildcards));
        n.Method->Choice(0)->click();
        QVERIFY(enabled(n.Wildcards));

        // The load applies the rules: "Disregard extension" wins over "Change extension".
        set.Options.Flags = rfChangeExt | rfDisregardExt | rfAdvanced;
        // Any quick setting would reload the fields; this one leaves the flags set above
        // untouched.
        form->QuickSettingClick(QuickSetting::ResetAttributes);
        QVERIFY(!enabled(n.ChangeExt) && !enabled(n.ExtEdit) && !enabled(n.Wildcards));
    }

    // Each row fills both text fields and the two settings that decide what is allowed in them. An
    // empty message marks a row that the commit must accept.
    void refusedFieldsLeaveTheSetAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("wildcards");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("wildcard without Use wildcards") << "file*" << "" << false << false << QString(kIllegalNameField.data());
        QTest::newRow("wildcard with Use wildcards") << "file*" << "" << false << true << "";
        QTest::newRow("tokens of the advanced method") << "x<#>y" << "<1:2>" << true << false << "";
        QTest::newRow("two colons") << "a::b" << "" << true << false << QString(kIllegalNameField.data());
        QTest::newRow("extension only") << "ok" << "a/b" << true << false << QString(kIllegalExtField.data());
        // The name is checked first and its refusal ends the check, so a single message appears
        // although both fields are wrong.
        QTest::newRow("both refused") << "<>" << ">" << true << false << QString(kIllegalNameField.data());
        QTest::newRow("open quote") << "" << "abc\"" << true << false << QString(kIllegalExtField.data());
        QTest::newRow("empty name, any method") << "" << "" << false << false << "";
        QTest::newRow("known tags, standard method") << "<Model>_<track:2>" << "<Year>" << false << false << "";
        QTest::newRow("known tags, advanced method") << "<#><Artist>" << "" << true << false << "";
        // The expected text is built by the same function that words the refusal, since it names
        // the tag that is not known.
        QTest::newRow("unknown tag, named")
            << "<Camera>" << "" << false << false
            << QString::fromStdString(PatternRefusal("<Camera>", {}, kIllegalNameField));
    }
    void refusedFieldsLeaveTheSetAsItWas() {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(bool, advanced);
        QFETCH(bool, wildcards);
        QFETCH(QString, message);
        set = FullSet();
        const OptionsSet before = set;
        auto form = Open();
        form->show();
        form->Names->NameEdit->setText(name);
        form->Names->ExtEdit->setText(ext);
        form->Names->Method->SetIndex(advanced ? 1 : 0);
        form->Names->Wildcards->setChecked(wildcards);
        // Changes to every part that the commit stores before it stores the names.
        form->Dates->SetBoxes[2]->setChecked(true);
        form->Dates->DateRows[2]->Box->setChecked(true);
        // 3 February 2100 exists, so the date check has nothing to object to and the refusal can
        // come only from the text fields.
        form->Dates->DateRows[0]->Year->setValue(2100);
        form->OkClick();
        if (message.isEmpty()) {
            QVERIFY(messages.messages.empty());
            QCOMPARE(form->result(), int(QDialog::Accepted));
            QCOMPARE(QString::fromStdString(set.Name), name);
            return;
        }
        // Comparing the whole list also shows that just one message was raised.
        QCOMPARE(messages.messages, (std::vector<std::string>{message.toStdString()}));
        QVERIFY(form->isVisible());
        // The dates and attributes changed above must not have been stored either: a commit is
        // checked in full before it writes anything to the set.
        QVERIFY(SameSet(set, before));
        // "&Default" checks the same way and leaves the default set alone.
        form->DefaultClick();
        // The list is not cleared between the two clicks, so the second message is the one from
        // "&Default".
        QCOMPARE(messages.messages.size(), std::size_t(2));
        QCOMPARE(messages.messages[1], message.toStdString());
        QVERIFY(SameSet(defaults, OptionsSet{}));
    }

    void daysTheMonthDoesNotHaveAreRefused() {
        set = FullSet();
        const OptionsSet before = set;
        auto form = Open();
        form->show();
        // The box of this row is clear in the full set, so the date would not be applied, and
        // still it is refused.
        SetFields(*form->Dates->DateRows[2], 31, 4, 2025, 0, 0, 0);
        form->OkClick();
        QCOMPARE(messages.messages,
                 (std::vector<std::string>{"The date of \"Accessed:\" does not exist: April 2025 has 30 days!"}));
        QVERIFY(form->isVisible());
        // The dialog opens on the page with the names; the refusal has to turn to the page with
        // the field in question.
        QCOMPARE(form->Pages->currentWidget(), static_cast<QWidget*>(form->Dates));
        QVERIFY(SameSet(set, before));

        SetFields(*form->Dates->DateRows[2], 29, 2, 2023, 0, 0, 0);
        form->OkClick();
        QCOMPARE(messages.messages.back(), std::string("The date of \"Accessed:\" does not exist: February 2023 has 28 days!"));
        // 2024 is a leap year, so this date passes and the next refusal can only be about the
        // increase.
        SetFields(*form->Dates->DateRows[2], 29, 2, 2024, 0, 0, 0);
        // One month and 30 days would be 31 February 1980.
        form->Dates->IncreaseRows[0]->Months->setCurrentIndex(1);
        // 1 January 1980 plus a month is 1 February, and 1980 has a 29 February, so 28 more days
        // is the most that can be stored.
        form->Dates->IncreaseRows[0]->Days->setValue(30);
        form->OkClick();
        QCOMPARE(messages.messages.back(),
                 std::string("The increase of \"Created:\" cannot be stored: with 1 month(s), at most 28 days can be added!"));
        QVERIFY(SameSet(set, before));
        form->Dates->IncreaseRows[0]->Days->setValue(28);
        form->OkClick();
        // Still three messages: the last commit was accepted, with the 28 days that the refusal
        // named as the limit.
        QCOMPARE(messages.messages.size(), std::size_t(3));
        QCOMPARE(set.Options.AccessTime, Moment(2024, 2, 29, 0, 0, 0));
        QCOMPARE(set.Options.CreationStep, Step(0, 1, 28, 0, 0, 0));
    }

    void nowLastAndReset() {
        set = FullSet();
        auto form = Open();
        DateRow& modified = *form->Dates->DateRows[1];
        // The clock may move on to the next second while the button is handled, so it is read
        // before and after and either reading is accepted.
        const SYSTEMTIME before = CurrentLocalSystemTime();
        modified.NowButton->click();
        const SYSTEMTIME after = CurrentLocalSystemTime();
        const QList<int> now = Fields(modified);
        QVERIFY(now == (QList<int>{before.Day, before.Month, before.Year, before.Hour, before.Minute, before.Second}) ||
                now == (QList<int>{after.Day, after.Month, after.Year, after.Hour, after.Minute, after.Second}));
        // "Last" brings back the slot of the set, not what is on screen.
        modified.LastButton->click();
        QCOMPARE(Fields(modified), (QList<int>{30, 11, 2010, 23, 59, 58}));
        // ...and after OK the value just stored.
        SetFields(modified, 1, 6, 2020, 10, 20, 30);
        // The form can be used after its commit: the set now holds 1 June 2020, and "Last" has to
        // bring back that value instead of the one loaded at the start.
        form->OkClick();
        SetFields(modified, 2, 7, 2021, 11, 21, 31);
        modified.LastButton->click();
        QCOMPARE(Fields(modified), (QList<int>{1, 6, 2020, 10, 20, 30}));

        IncreaseRow& step = *form->Dates->IncreaseRows[2];
        step.ResetButton->click();
        // Only the fields go back to 0; the set is written at the next commit.
        QCOMPARE(Fields(step), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(step.Months->currentText(), QStringLiteral("0"));
        QCOMPARE(Fields(*form->Dates->IncreaseRows[1]), (QList<int>{3, 2, 1, 4, 5, 6}));  // the other rows stay
    }

    void defaultWritesTheDefaultSetOnly() {
        set = FullSet();
        const OptionsSet before = set;
        // These four values are the default set's own, and none of them equals the one in the
        // current set, so any that is copied over shows.
        defaults.AddFiles = "/defaults/folder";
        defaults.Filters = {"*.txt"};
        defaults.Options.Flags = rfSubdirs;
        defaults.Options.EditChoice = 2;
        auto form = Open();
        form->Names->NameEdit->setText(QStringLiteral("holiday"));
        form->Dates->SetBoxes[0]->setChecked(false);
        form->DefaultClick();
        QVERIFY(messages.messages.empty());
        QVERIFY(form->result() != QDialog::Accepted);  // the dialog stays open
        QVERIFY(SameSet(set, before));
        QCOMPARE(defaults.Name, std::string("holiday"));
        QCOMPARE(defaults.Ext, before.Ext);
        QCOMPARE(defaults.Options.WriteStep, before.Options.WriteStep);
        // The current mask 1 | 2 | 32 loses the bit 1 through the box cleared above; the current
        // set keeps it.
        QCOMPARE(int(defaults.Options.AttrMask), 2 | 32);
        // What the dialog shows comes from the screen, the search flags from the default set:
        // rfUseHidden and rfHidden of the current set must not get in, and rfSubdirs stays.
        QCOMPARE(defaults.Options.Flags, TOptionFlags((before.Options.Flags & ~(rfUseHidden | rfHidden)) | rfSubdirs));
        QCOMPARE(defaults.AddFiles, std::string("/defaults/folder"));
        QCOMPARE(defaults.Filters, std::vector<std::string>{"*.txt"});
        QCOMPARE(int(defaults.Options.EditChoice), 2);
    }

    // One press of OK writes the same fields to both sets, but what the dialog does not show stays
    // separate, as with "&Default".
    void saveEveryTimeCommitsIntoBoth() {
        set = FullSet();
        auto form = Open(/*saveEveryTime=*/true);
        form->Names->NameEdit->setText(QStringLiteral("both"));
        form->OkClick();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(set.Name, std::string("both"));
        QCOMPARE(defaults.Name, std::string("both"));
        QCOMPARE(defaults.Options.WriteTime, set.Options.WriteTime);
        QCOMPARE(defaults.AddFiles, std::string());  // the default set's own
    }

    void quickSettingsActOnTheSetAndReload() {
        set = FullSet();
        auto form = Open();
        // Typed but not committed, so the set still has "pic<#>"; the reload after the command
        // brings that back.
        form->Names->NameEdit->setText(QStringLiteral("not committed"));
        // The command runs the handler, which resets the dates in the set, and the dialog then
        // loads all fields again, not just the dates.
        MenuCommand(*form, "Reset &dates")->trigger();
        QCOMPARE(commands, std::vector<QuickSetting>{QuickSetting::ResetDates});
        for (DateRow* row : form->Dates->DateRows) {
            QCOMPARE(Fields(*row), (QList<int>{1, 1, 1980, 0, 0, 0}));
            QVERIFY(!row->Box->isChecked());
        }
        for (IncreaseRow* row : form->Dates->IncreaseRows) QCOMPARE(Fields(*row), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(form->Names->NameEdit->text(), QStringLiteral("pic<#>"));  // uncommitted changes are lost

        // "&Save as" writes the set as last committed, not what the screen shows.
        form->Names->NameEdit->setText(QStringLiteral("on screen"));
        MenuCommand(*form, "&Save as")->trigger();
        // The file is decoded directly, so this checks what was written and not what the dialog
        // shows.
        QCOMPARE(DecodeOptionsSet(test::ReadWholeFile(setFile)).Name, std::string("pic<#>"));
        QCOMPARE(form->Names->NameEdit->text(), QStringLiteral("pic<#>"));

        MenuCommand(*form, "Reset &names")->trigger();
        QCOMPARE(form->Names->NameEdit->text(), QString());
        // After the reset the files are left where they are, which is the middle choice.
        QCOMPARE(form->Names->Transport->Index(), 1);
        // An empty Path leaves the directory list where it was.
        QCOMPARE(QString::fromStdString(form->Names->Target->Directory()), QString::fromStdString(target + "/"));
        MenuCommand(*form, "Reset &attributes")->trigger();
        for (QCheckBox* box : form->Dates->SetBoxes) QVERIFY(!box->isChecked());
        // Loads the file saved above, before the names and the attributes were reset. That is why
        // the name and the first attribute box return; moving the save further down would break
        // the checks that follow.
        MenuCommand(*form, "&Open")->trigger();
        QCOMPARE(form->Names->NameEdit->text(), QStringLiteral("pic<#>"));
        QVERIFY(form->Dates->SetBoxes[0]->isChecked());
        MenuCommand(*form, "&Reset all")->trigger();
        QCOMPARE(commands.back(), QuickSetting::ResetAll);
        QVERIFY(!form->Dates->SetBoxes[0]->isChecked() && form->Names->NameEdit->text().isEmpty());
    }

    void targetDirectory() {
        // "Leave files" and no Path: OK stores the directory the list shows, the current one.
        {
            auto form = Open();
            form->OkClick();
            QString current = QDir::currentPath();
            // The root directory already ends with a slash; a second one must not be expected.
            if (!current.endsWith('/')) current += '/';
            QCOMPARE(QString::fromStdString(set.Path), current);
        }
        TargetDirectory places;
        const std::vector<QString> roots = places.PlaceRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots[0], QDir::homePath());  // the home folder first
        QVERIFY(std::find(roots.begin(), roots.end(), QStringLiteral("/")) != roots.end());
        // The place is chosen by its position in the list, which depends on the machine, so the
        // index is worked out from the search.
        places.ChoosePlace(int(std::find(roots.begin(), roots.end(), QStringLiteral("/")) - roots.begin()));
        QCOMPARE(places.Directory(), std::string("/"));
        // The home folder normally lies below "/" as well; the box has to show the closer place,
        // the first entry, and not stay on the root chosen before.
        places.SetDirectory(QDir::homePath().toStdString());
        QCOMPARE(places.DriveBox->currentIndex(), 0);
        // A folder that is gone: its nearest folder that is still there.
        places.SetDirectory(target + "/gone/deeper");
        QCOMPARE(places.Directory(), target + "/");
        // Folders whose names begin with a dot are left out of many listings; one that a set names
        // must still be accepted as it is.
        const std::string hidden = tmp.mkdir(".hidden/inner");
        places.SetDirectory(hidden);
        QCOMPARE(places.Directory(), hidden + "/");
    }

    void hintsAndHelpTopics() {
        auto form = Open();
        NamesPage& n = *form->Names;
        QCOMPARE(n.Target->DirectoryList->toolTip(),
                 QStringLiteral("Choose 'Copy files' or 'Move files' in the\nfile transportation box to copy/move \n"
                                "the files to the specified directory."));
        // The label and the list of places share one hint, so comparing them saves repeating the
        // text.
        QCOMPARE(n.TargetLabel->toolTip(), n.Target->DriveBox->toolTip());
        QCOMPARE(n.Transport->toolTip(), QStringLiteral("Choose 'Copy files' or 'Move files' and\nspecify the "
                                                        "appropriate directory to\ncopy/move files."));
        QCOMPARE(n.Method->toolTip(), QStringLiteral("Enables wild card characters and some\nspecial codes that "
                                                     "are documented in\nthe help file. Press F1 to read the help file."));
        QCOMPARE(n.DisregardExt->toolTip(),
                 QStringLiteral("Treats the original file name and \nextension as one single string."));
        QCOMPARE(n.DateEdit->toolTip(), n.DateSource->toolTip());
        QVERIFY(n.DateEdit->toolTip().startsWith("Specifies the format of the date codes\n"));

        // The form has to be visible and active for its controls to take the focus before F1 is
        // pressed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        n.DateEdit->setFocus();
        QTest::keyClick(n.DateEdit, Qt::Key_F1);
        // The topic is set on the group, so a button inside it has to find it through its parents.
        n.DateSource->Choice(1)->setFocus();
        QTest::keyClick(n.DateSource->Choice(1), Qt::Key_F1);
        form->ConventionsButton->click();
        // Controls without a topic of their own: the page's.
        form->OkButton->setFocus();
        QTest::keyClick(form->OkButton, Qt::Key_F1);
        // The page with the names is still the current one. The topic comes from the page that
        // holds the control, not from the one on top.
        form->Dates->DateRows[0]->Day->setFocus();
        QTest::keyClick(form->Dates->DateRows[0]->Day, Qt::Key_F1);
        // In order: the date format field, a date source choice, the button "Conventions", "&OK"
        // with the topic of the names page, and the day field with that of the dates page.
        QCOMPARE(topics, (std::vector<HelpTopic>{HelpTopic::DateConventions, HelpTopic::DateConventions,
                                                  HelpTopic::RenamingConventions, HelpTopic::RenamingConventions,
                                                  HelpTopic::DateConventions}));
    }
};

QTEST_MAIN(OptionsFormTest)
#include "options_form_test.moc"
