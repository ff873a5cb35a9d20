/*
 * Builds the page of controls that set how files are renamed and carries their values to and from
 * an options set. Load fills the controls from a set and keeps the loaded bytes of the three text
 * fields; the store methods read the controls back, and the text getters compare with those kept
 * bytes. The enabling rules work out what is greyed from the controls' present state, so they can
 * run at a click or after a load. Changes to the controls that shape the names go out through the
 * Changed signal, which a listener answers by reading the page through its const getters.
 */
#include "ui/options/names_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/options/choice_group.h"
#include "ui/options/help_topic.h"
#include "ui/options/number_field.h"
#include "ui/options/target_directory.h"

namespace brx::ui {

namespace {

const char* const kTargetHint =
    "Choose 'Copy files' or 'Move files' in the\n"
    "file transportation box to copy/move \n"
    "the files to the specified directory.";
const char* const kTransportHint =
    "Choose 'Copy files' or 'Move files' and\n"
    "specify the appropriate directory to\n"
    "copy/move files.";
const char* const kMethodHint =
    "Enables wild card characters and some\n"
    "special codes that are documented in\n"
    "the help file. Press F1 to read the help file.";
const char* const kDisregardHint =
    "Treats the original file name and \n"
    "extension as one single string.";
const char* const kNumberPerFolderHint =
    "Starts the numbers at Start again with the first\n"
    "file of each folder, in the order of the list.";
const char* const kUnicodeCaseHint =
    "Changes the case of every letter (\u00df, \u00e9, Greek,\n"
    "Cyrillic) by the rules of your language, not of A-Z\n"
    "alone. Names that are not UTF-8 change A-Z alone.";
const char* const kDateHint =
    "Specifies the format of the date codes\n"
    "entered into the file name or extension.\n"
    "Press F1 to read about the conventions.";

// The length is passed along, so a zero byte does not end the text. Bytes that are not valid UTF-8
// come out as the replacement character U+FFFD.
QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The field's text as bytes; the loaded bytes while the text is what they show, so that
// bytes that are no UTF-8 survive a dialog that did not touch them.
std::string Bytes(const QLineEdit& field, const std::string& loaded) {
    // A loaded lone byte E9 shows as U+FFFD. Untouched, the field gives E9 back; converted from
    // the shown text it would become EF BF BD, a different name.
    return field.text() == Text(loaded) ? loaded : field.text().toUtf8().toStdString();
}

// A label that names its field: the field takes the focus on the label's mnemonic, and the
// two are enabled together.
QLabel* LabelFor(const char* caption, QWidget* field, QWidget* parent) {
    // The buddy link covers focus only. Enabling is done by the page's rules, which must switch
    // the label and the field separately.
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(field);
    return label;
}

}  // namespace

NamesPage::NamesPage(QWidget* parent) : QWidget(parent) {
    // Created in the order of the tab chain.
    NameEdit = new QLineEdit(this);
    NameLabel = LabelFor("New filename:", NameEdit, this);
    ExtEdit = new QLineEdit(this);
    ExtLabel = LabelFor("New extension:", ExtEdit, this);
    ChangeName = new QCheckBox(QStringLiteral("Change file name"), this);
    ChangeExt = new QCheckBox(QStringLiteral("Change extension"), this);
    Enumerate = new QCheckBox(QStringLiteral("Enumerate files"), this);
    Wildcards = new QCheckBox(QStringLiteral("Use wildcards"), this);
    ChangeCase = new QCheckBox(QStringLiteral("Change case"), this);
    DisregardExt = new QCheckBox(QStringLiteral("Disregard extension"), this);
    // The order of these captions is part of the stored format: the case mode is the index plus
    // one, so a new choice can only go at the end without changing what saved sets mean.
    CharacterCase = new ChoiceGroup(QStringLiteral("Character case"),
                                     {QStringLiteral("UPPERCASE"), QStringLiteral("lowercase"),
                                      QStringLiteral("Title case"), QStringLiteral("Title Case In Every Word")},
                                     1, this);
    UnicodeCase = new QCheckBox(QStringLiteral("Change the case of letters beyond A-Z"), this);
    // The ranges also guard the narrowing casts in StoreNamingInto: Step ends at 1000 and fits 16
    // bits, Digits ends at 9 and fits 8. Widen a range only together with the record's field.
    Start = new NumberField(0, 9999999, this);
    StartLabel = LabelFor("Start", Start, this);
    Step = new NumberField(1, 1000, this);
    StepLabel = LabelFor("Step:", Step, this);
    Digits = new NumberField(1, 9, this);
    DigitsLabel = LabelFor("Digits:", Digits, this);
    NumberPerFolder = new QCheckBox(QStringLiteral("Number each folder from the start"), this);
    Method = new ChoiceGroup(QStringLiteral("Method"),
                              {QStringLiteral("Standard (file name + number + extensjon)"),
                               QStringLiteral("Advanced renaming system (*, ?, <1:2>, \"a?:b*\", <#>)")},
                              1, this);
    Target = new TargetDirectory(this);
    // The label's buddy is the drive box inside Target, a control that takes the focus itself,
    // rather than the widget that merely holds it.
    TargetLabel = LabelFor("Target directory:", Target->DriveBox, this);
    // The index is stored unchanged as the record's Transport value and compared with tpLeave in
    // TransportRule, so this order must stay in step with the tp constants.
    Transport = new ChoiceGroup(QStringLiteral("File transportation"),
                                 {QStringLiteral("Move files"), QStringLiteral("Leave files"),
                                  QStringLiteral("Copy files")},
                                 1, this);
    OnConflict = new ChoiceGroup(QStringLiteral("On name conflict"),
                                  {QStringLiteral("Add suffix (#1)"), QStringLiteral("Delete to recycle bin")},
                                  1, this);
    DateSource = new ChoiceGroup(QStringLiteral("Date (insert code: '|') "),
                                  {QStringLiteral("File time"), QStringLiteral("Clock")}, 2, this);
    DateEdit = new QLineEdit(this);
    DateEdit->setAccessibleName(QStringLiteral("Date format"));

    // The element type is spelled out because the pointers have different classes, from which a
    // plain braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{TargetLabel, Target->DriveBox, Target->DirectoryList})
        w->setToolTip(QString::fromLatin1(kTargetHint));
    Transport->setToolTip(QString::fromLatin1(kTransportHint));
    Method->setToolTip(QString::fromLatin1(kMethodHint));
    DisregardExt->setToolTip(QString::fromLatin1(kDisregardHint));
    NumberPerFolder->setToolTip(QString::fromUtf8(kNumberPerFolderHint));
    // This hint holds letters outside ASCII, so it must be decoded as UTF-8; as Latin-1 each of
    // them would show as two characters.
    UnicodeCase->setToolTip(QString::fromUtf8(kUnicodeCaseHint));
    DateSource->setToolTip(QString::fromLatin1(kDateHint));
    DateEdit->setToolTip(QString::fromLatin1(kDateHint));
    SetHelpTopic(*DateSource, HelpTopic::DateConventions);
    SetHelpTopic(*DateEdit, HelpTopic::DateConventions);
    SetHelpTopic(*Method, HelpTopic::RenamingConventions);

    // Left: what the new names are made of; right: where the files go and the date code.
    auto* patterns = new QGridLayout;
    patterns->addWidget(NameLabel, 0, 0);
    patterns->addWidget(NameEdit, 0, 1);
    patterns->addWidget(ExtLabel, 1, 0);
    patterns->addWidget(ExtEdit, 1, 1);

    auto* checks = new QGridLayout;
    checks->addWidget(ChangeName, 0, 0);
    checks->addWidget(ChangeExt, 0, 1);
    checks->addWidget(Enumerate, 1, 0);
    checks->addWidget(Wildcards, 1, 1);
    checks->addWidget(ChangeCase, 2, 0);
    checks->addWidget(DisregardExt, 2, 1);

    auto* numbers = new QGridLayout;
    numbers->addWidget(StartLabel, 0, 0);
    numbers->addWidget(Start, 0, 1);
    numbers->addWidget(StepLabel, 1, 0);
    numbers->addWidget(Step, 1, 1);
    numbers->addWidget(DigitsLabel, 2, 0);
    numbers->addWidget(Digits, 2, 1);
    numbers->addWidget(NumberPerFolder, 3, 0, 1, 2);
    // The empty row 4 takes the spare height, which keeps the number fields together at the top.
    numbers->setRowStretch(4, 1);

    auto* letterCase = new QVBoxLayout;
    letterCase->addWidget(CharacterCase);
    letterCase->addWidget(UnicodeCase);
    letterCase->addStretch();

    auto* caseAndNumbers = new QHBoxLayout;
    caseAndNumbers->addLayout(letterCase, 1);
    caseAndNumbers->addLayout(numbers);

    auto* left = new QVBoxLayout;
    left->addLayout(patterns);
    left->addLayout(checks);
    left->addLayout(caseAndNumbers);
    left->addWidget(Method);
    left->addStretch();

    auto* moving = new QHBoxLayout;
    moving->addWidget(Transport);
    moving->addWidget(OnConflict);

    auto* right = new QVBoxLayout;
    right->addWidget(TargetLabel);
    right->addWidget(Target, 1);
    right->addLayout(moving);
    right->addWidget(DateSource);
    right->addWidget(DateEdit);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // Qt calls slots in the order they were connected. With the rules connected ahead of Changed,
    // the greying is already up to date when a listener hears of the same click.
    connect(Method, &ChoiceGroup::Chosen, this, &NamesPage::MethodRule);
    connect(ChangeName, &QCheckBox::toggled, this, &NamesPage::ChangeNameRule);
    connect(ChangeExt, &QCheckBox::toggled, this, &NamesPage::ChangeExtRule);
    connect(DisregardExt, &QCheckBox::toggled, this, &NamesPage::DisregardExtRule);
    connect(ChangeCase, &QCheckBox::toggled, this, &NamesPage::ChangeCaseRule);
    connect(Enumerate, &QCheckBox::toggled, this, &NamesPage::EnumerateRule);
    connect(Transport, &ChoiceGroup::Chosen, this, &NamesPage::TransportRule);

    for (QLineEdit* field : {NameEdit, ExtEdit, DateEdit}) connect(field, &QLineEdit::textChanged, this, &NamesPage::Changed);
    // Transport, OnConflict and Target are not connected to Changed, so choosing another directory
    // or transportation does not announce a change.
    for (QCheckBox* box : {ChangeName, ChangeExt, Enumerate, Wildcards, ChangeCase, DisregardExt, NumberPerFolder, UnicodeCase})
        connect(box, &QCheckBox::toggled, this, &NamesPage::Changed);
    for (ChoiceGroup* group : {CharacterCase, Method, DateSource}) connect(group, &ChoiceGroup::Chosen, this, &NamesPage::Changed);
    for (NumberField* field : {Start, Step, Digits})
        connect(field, QOverload<int>::of(&QSpinBox::valueChanged), this, &NamesPage::Changed);

    Target->SetDirectory({});  // the current directory, until a set names one
    // A new check box starts unticked and has sent no toggled signal, so the rules must be run by
    // hand to grey what depends on it.
    ApplyEnablingRules();
}

void NamesPage::Load(const OptionsSet& set) {
    // The kept bytes must be replaced before the fields are filled. setText can emit Changed at
    // once, and a listener calling NameText would otherwise compare the new text with the bytes of
    // the previous set.
    loadedName_ = set.Name;
    loadedExt_ = set.Ext;
    loadedDate_ = set.DateString;
    NameEdit->setText(Text(set.Name));
    ExtEdit->setText(Text(set.Ext));
    // With an empty Path the tree stays where it is; passing the empty string on would move it to
    // the current directory.
    if (!set.Path.empty()) Target->SetDirectory(set.Path);
    DateEdit->setText(Text(set.DateString));
    const TOptionsRecord& head = set.Options;
    Enumerate->setChecked(set.Has(rfEnumerate));
    // setValue clamps to the field's range, so a Step of 0 in the set shows as 1 and is stored as
    // 1 the next time.
    Digits->setValue(head.Digits);
    Start->setValue(head.Start);
    Step->setValue(head.Step);
    Transport->SetIndex(head.Transport);
    OnConflict->SetIndex(set.Has(rfRecycleOnConflict) ? 1 : 0);
    ChangeName->setChecked(set.Has(rfChangeName));
    ChangeExt->setChecked(set.Has(rfChangeExt));
    Wildcards->setChecked(set.Has(rfWildcards));
    DisregardExt->setChecked(set.Has(rfDisregardExt));
    Method->SetIndex(set.Has(rfAdvanced) ? 1 : 0);
    ChangeCase->setChecked(head.CaseMode != cmUnchanged);
    // Mode and index differ by one, as "unchanged" is the tick box and not a choice: mode 3
    // selects index 2, "Title case", and storing gives 2 + 1 = 3 again. For an unchanged case the
    // first choice is selected, since the record has no room for a choice that is switched off.
    CharacterCase->SetIndex(head.CaseMode == cmUnchanged ? 0 : head.CaseMode - 1);
    DateSource->SetIndex(set.Has(rfClockDate) ? 1 : 0);
    NumberPerFolder->setChecked(set.Has(rfNumberPerFolder));
    UnicodeCase->setChecked(set.Has(rfUnicodeCase));
    // Setters that find their value already in place emit nothing, so the signals alone cannot be
    // relied on to run the rules.
    ApplyEnablingRules();
    // Signals sent during the load saw a mixture of old and new values. This last one reports the
    // finished state, and comes even when no value differed.
    emit Changed();
}

void NamesPage::StoreInto(OptionsSet& set) const {
    StoreNamingInto(set);
    // The directory is written whatever the transportation, so "Leave files" keeps it for later.
    // Directory() ends it with a slash.
    set.Path = Target->Directory();
}

// Nothing is checked here. A caller that keeps the result has to try the patterns and the date
// format first.
void NamesPage::StoreNamingInto(OptionsSet& set) const {
    set.Name = NameText();
    set.Ext = ExtText();
    set.Set(rfEnumerate, Enumerate->isChecked());
    set.DateString = DateText();
    TOptionsRecord& head = set.Options;
    head.Digits = static_cast<std::uint8_t>(Digits->value());
    head.Start = Start->value();
    head.Step = static_cast<std::uint16_t>(Step->value());
    head.Transport = static_cast<std::uint8_t>(Transport->Index());
    set.Set(rfRecycleOnConflict, OnConflict->Index() == 1);
    set.Set(rfChangeName, ChangeName->isChecked());
    set.Set(rfChangeExt, ChangeExt->isChecked());
    set.Set(rfWildcards, Wildcards->isChecked());
    set.Set(rfDisregardExt, DisregardExt->isChecked());
    head.CaseMode = static_cast<std::uint8_t>(ChangeCase->isChecked() ? CharacterCase->Index() + 1 : cmUnchanged);
    set.Set(rfAdvanced, Method->Index() == 1);
    set.Set(rfClockDate, DateSource->Index() == 1);
    set.Set(rfNumberPerFolder, NumberPerFolder->isChecked());
    set.Set(rfUnicodeCase, UnicodeCase->isChecked());
}

// The wildcard tick is passed on as it stands, even while the advanced method has the box greyed.
PatternSyntax NamesPage::Syntax() const { return {Method->Index() == 1, Wildcards->isChecked()}; }
std::string NamesPage::NameText() const { return Bytes(*NameEdit, loadedName_); }
std::string NamesPage::ExtText() const { return Bytes(*ExtEdit, loadedExt_); }
std::string NamesPage::DateText() const { return Bytes(*DateEdit, loadedDate_); }

// Greying leaves the tick alone, so going back to the standard method finds the earlier setting.
void NamesPage::MethodRule() { Wildcards->setEnabled(Method->Index() != 1); }

void NamesPage::ChangeNameRule() {
    NameLabel->setEnabled(ChangeName->isChecked());
    NameEdit->setEnabled(ChangeName->isChecked());
}

void NamesPage::ChangeExtRule() {
    // While "Disregard extension" is ticked the extension stays out of reach.
    const bool on = ChangeExt->isChecked() && !DisregardExt->isChecked();
    ExtLabel->setEnabled(on);
    ExtEdit->setEnabled(on);
}

void NamesPage::DisregardExtRule() {
    // ChangeExt keeps its tick while greyed. With both boxes ticked the extension field is off;
    // unticking DisregardExt brings back the box and the field together.
    ChangeExt->setEnabled(!DisregardExt->isChecked());
    // The extension field depends on both boxes, so its rule has to run again here.
    ChangeExtRule();
}

void NamesPage::ChangeCaseRule() {
    CharacterCase->setEnabled(ChangeCase->isChecked());
    UnicodeCase->setEnabled(ChangeCase->isChecked());
}

void NamesPage::EnumerateRule() {
    const bool on = Enumerate->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{StartLabel, Start, StepLabel, Step, DigitsLabel, Digits, NumberPerFolder})
        w->setEnabled(on);
}

void NamesPage::TransportRule() {
    // This compares the choice's index directly with the stored constant; moving and copying both
    // need a directory.
    const bool moving = Transport->Index() != tpLeave;
    TargetLabel->setEnabled(moving);
    // Disabling the widget also disables the drive box and the tree inside it, while the label
    // lies outside and needs its own call.
    Target->setEnabled(moving);
}

// ChangeExtRule runs twice, the second time through DisregardExtRule. That changes nothing,
// because a rule derives its result from the current ticks and choices and keeps no state.
void NamesPage::ApplyEnablingRules() {
    MethodRule();
    ChangeNameRule();
    ChangeExtRule();
    DisregardExtRule();
    ChangeCaseRule();
    EnumerateRule();
    TransportRule();
}

}  // namespace brx::ui
