/*
 * Runs the options dialog between the owner's sets and the two pages of controls. The constructor
 * builds the pages, loads them from the owner's set and composes the example; from then on changes
 * on the names page compose it anew. Committing goes through StoreInto, which checks a copy and
 * replaces the target set only when every check has passed. Menu commands work on the owner's set
 * directly and are followed by a load. The sets are held by reference, so they must outlive the
 * dialog.
 */
#include "ui/options/options_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/compose/date_code.h"
#include "ui/widgets/presets_menu.h"
#include "options/pattern_check.h"
#include "ui/gui_user_interface.h"
#include "ui/options/dates_page.h"
#include "ui/options/help_topic.h"
#include "ui/options/live_example.h"
#include "ui/options/names_page.h"
#include "ui/widgets/enter_default.h"
#include "ui/widgets/widget_placement.h"

namespace brx::ui {

TOptionsForm::TOptionsForm(OptionsOwner owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      owner_(std::move(owner)) {
    // A message box interface of its own is made only when the owner lends none. messages_ does
    // not own what it points to, so a lent interface must live as long as the dialog.
    if (!owner_.Messages) ownMessages_ = std::make_unique<GuiUserInterface>(this);
    messages_ = owner_.Messages ? owner_.Messages : ownMessages_.get();
    setWindowTitle(tr("Options"));
    // F1 opens the topic of the focused control: on the dates page the date conventions, on
    // the rest of the dialog the renaming conventions, which describe its fields.
    SetHelpTopic(*this, HelpTopic::RenamingConventions);

    // Made first, so that "&OK" is first in the tab order and has the focus at the start.
    OkButton = new QPushButton(tr("&OK"), this);

    MenuBar = new QMenuBar(this);
    QuickSettingsMenu = MenuBar->addMenu(tr("&Quick Settings"));
    const std::pair<const char*, QuickSetting> commands[] = {
        {QT_TR_NOOP("&Reset all"), QuickSetting::ResetAll},
        {QT_TR_NOOP("Reset &names"), QuickSetting::ResetNames},
        {QT_TR_NOOP("Reset &dates"), QuickSetting::ResetDates},
        {QT_TR_NOOP("Reset &attributes"), QuickSetting::ResetAttributes},
        {nullptr, QuickSetting::Open},
        {QT_TR_NOOP("&Open"), QuickSetting::Open},
        {QT_TR_NOOP("&Save as"), QuickSetting::SaveAs}};
    for (const auto& [caption, command] : commands) {
        // A null caption marks the separator; the command in that row is not used.
        if (!caption) {
            QuickSettingsMenu->addSeparator();
            continue;
        }
        // The command is copied into the lambda, because the table is local to the constructor and
        // is gone by the time an action is triggered.
        QuickSettingsMenu->addAction(tr(caption), this,
                                     [this, c = command] { QuickSettingClick(c); });
    }
    AttachPresetsMenu(*QuickSettingsMenu, {[this] { return &owner_.ListSet; }, [this] { LoadFromSet(); },
                                           [this]() -> UserInterface& { return *messages_; }});

    Pages = new QTabWidget(this);
    Names = new NamesPage;
    Dates = new DatesPage([this]() -> const OptionsSet& { return owner_.ListSet; });
    SetHelpTopic(*Dates, HelpTopic::DateConventions);
    Pages->addTab(Names, tr("Names"));
    Pages->addTab(Dates, tr("Dates and attributes"));
    Example = new LiveExample(this);
    Example->SetEntries(owner_.Files, owner_.Marked);

    ConventionsButton = new QPushButton(tr("Conventions"), this);
    DefaultButton = new QPushButton(tr("&Default"), this);
    CancelButton = new QPushButton(tr("&Cancel"), this);
    SetHelpTopic(*ConventionsButton, HelpTopic::RenamingConventions);
    MakeEnterPress(*this, *OkButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ConventionsButton);
    buttons->addWidget(DefaultButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addWidget(OkButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar);
    layout->addWidget(Pages);
    layout->addWidget(Example);
    layout->addLayout(buttons);
    // Fixed at the size its contents need, whatever the font and the scale.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OkButton, &QPushButton::clicked, this, &TOptionsForm::OkClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(DefaultButton, &QPushButton::clicked, this, &TOptionsForm::DefaultClick);
    connect(ConventionsButton, &QPushButton::clicked, this, &TOptionsForm::ConventionsClick);

    // Loading comes before the connection, so the many Changed signals of the first load compose
    // nothing and the example is built once, just below.
    LoadFromSet();
    connect(Names, &NamesPage::Changed, this, &TOptionsForm::ComposeExample);
    ComposeExample();
    OkButton->setFocus();
    adjustSize();
    CentreOnScreen(*this);
}

// Defined here, where GuiUserInterface is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::LoadFromSet() {
    Dates->Load(owner_.ListSet.Options);
    Names->Load(owner_.ListSet);
}

void TOptionsForm::ComposeExample() {
    // The checks of "&OK", in its order, without a box: the message shows in the example.
    const PatternSyntax syntax = Names->Syntax();
    for (const auto& [text, message] : {std::pair{Names->NameText(), kIllegalNameField}, std::pair{Names->ExtText(), kIllegalExtField}})
        if (const std::string refusal = PatternRefusal(text, syntax, message); !refusal.empty())
            return Example->ShowRefusal(QString::fromStdString(refusal));
    if (!DateFormatWorks(Names->DateText())) return Example->ShowRefusal(QString::fromLatin1(kIllegalDateField));
    // Working on a copy keeps typing from touching the owner's set. Fields of the dates page are
    // not stored into it, so uncommitted edits there do not reach the example.
    OptionsSet set = owner_.ListSet;
    Names->StoreNamingInto(set);
    Example->Show(set);
}

void TOptionsForm::Refuse(const std::string& message, QWidget* field) {
    // The page is found by the field's direct parent: a field refused by the dates page must be
    // its immediate child, as any other counts as belonging to Names. The page is turned and the
    // focus set first, so the field is already in view when the message appears.
    Pages->setCurrentWidget(field->parentWidget() == Dates ? static_cast<QWidget*>(Dates) : Names);
    field->setFocus();
    messages_->ShowMessage(message);
}

bool TOptionsForm::StoreInto(OptionsSet& set, bool tryDate) {
    // All writing goes to this copy. If the dates are accepted and the extension is then refused,
    // the dates already stored are dropped with it and set stays whole.
    OptionsSet result = set;
    if (const std::optional<RefusedField> refused = Dates->StoreInto(result.Options)) {
        Refuse(refused->Message, refused->Field);
        return false;
    }
    const PatternSyntax syntax = Names->Syntax();
    if (std::string refusal = PatternRefusal(Names->NameText(), syntax, kIllegalNameField); !refusal.empty()) {
        Refuse(refusal, Names->NameEdit);
        return false;
    }
    if (std::string refusal = PatternRefusal(Names->ExtText(), syntax, kIllegalExtField); !refusal.empty()) {
        Refuse(refusal, Names->ExtEdit);
        return false;
    }
    if (tryDate && !DateFormatWorks(Names->DateText())) {
        Refuse(std::string(kIllegalDateField), Names->DateEdit);
        return false;
    }
    Names->StoreInto(result);
    set = std::move(result);
    return true;
}

void TOptionsForm::OkClick() {
    if (!StoreInto(owner_.ListSet, true)) return;
    // The fields are stored a second time instead of copying the list's set, so that what the
    // dialog does not edit keeps the defaults' own values. The date format was tried in the call
    // above.
    if (owner_.SaveEveryTime) StoreInto(owner_.Defaults, false);
    accept();
}

// The date format is not tried on the clock here, so a format that "&OK" would refuse can still be
// stored as a default.
void TOptionsForm::DefaultClick() { StoreInto(owner_.Defaults, false); }

void TOptionsForm::ConventionsClick() {
    if (owner_.ShowHelp) owner_.ShowHelp(HelpTopic::RenamingConventions);
}

void TOptionsForm::QuickSettingClick(QuickSetting command) {
    if (owner_.QuickSetting) owner_.QuickSetting(command);
    LoadFromSet();
}

void TOptionsForm::keyPressEvent(QKeyEvent* event) {
    // Only a plain F1 is taken, and it is consumed even without a help callback. Other keys go on
    // to QDialog, which closes the dialog on Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (owner_.ShowHelp) owner_.ShowHelp(HelpTopicOf(focusWidget()));
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace brx::ui
