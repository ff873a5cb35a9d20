/*
 * Builds the fixed-size Preferences dialog and translates between its controls and the preference
 * bits. The constructor creates the controls, groups them, and sets size, tab order and buttons;
 * Load then puts given values into them, and Flags and TrueCase read them back after the dialog is
 * accepted. Nothing is stored here: the caller supplies the values and takes the results. The
 * "true cases" setting travels apart from the bits, as a separate bool.
 */
#include "app/preferences_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QVBoxLayout>

#include "settings/stored_settings.h"
#include "ui/help/help_anchor.h"
#include "ui/widgets/enter_default.h"
#include "ui/widgets/widget_placement.h"

namespace brx::ui {

namespace {

// The dialog is designed at 249 x 235: boxes with narrow margins to fit the desktop's font.
constexpr QSize kDesignSize(249, 235);

// Constructing the layout with the box installs it there, and the box then owns it.
QVBoxLayout* CompactLayout(QWidget* box) {
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 1, 8, 1);
    layout->setSpacing(0);
    return layout;
}

// Takes a single widget; the "Save defaults" box holds two and is therefore put together by hand
// in the constructor. The box has no parent until the caller adds it to a layout.
QGroupBox* Group(const char* title, QWidget* content) {
    auto* box = new QGroupBox(QString::fromLatin1(title));
    CompactLayout(box)->addWidget(content);
    return box;
}

}  // namespace

TPreferences::TPreferences(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Preferences"));
    SetHelpAnchor(*this, QStringLiteral("preferences"));
    BlankListBox = new QCheckBox(QStringLiteral("Blank file list on start up"));
    NoToolTipsBox = new QCheckBox(QStringLiteral("Disable tool tips"));
    TrueCaseBox = new QCheckBox(QStringLiteral("Make Explorer show true cases"));
    // Said where the choice is made: nothing on Linux reads the value, Brixtol only keeps it.
    TrueCaseBox->setToolTip(QStringLiteral(
        "Kept in Brixtol's settings only: no file manager on Linux reads it.\n"
        "They show every file name with its letters as they are."));
    TrueCaseBox->setWhatsThis(TrueCaseBox->toolTip());
    SaveOnRequestsButton = new QRadioButton(QStringLiteral("Save on requests"));
    SaveEveryTimeButton = new QRadioButton(QStringLiteral("Save every time"));
    // One of the two is ticked from the start, and Load relies on this choice. They exclude each
    // other because both end up with the same parent, the "Save defaults" box.
    SaveOnRequestsButton->setChecked(true);
    OkButton = new QPushButton(QStringLiteral("&OK"));
    CancelButton = new QPushButton(QStringLiteral("&Cancel"));

    auto* saveGroup = new QGroupBox(QStringLiteral("Save defaults"));
    QVBoxLayout* saveLayout = CompactLayout(saveGroup);
    saveLayout->addWidget(SaveOnRequestsButton);
    saveLayout->addWidget(SaveEveryTimeButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addWidget(OkButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 5);
    layout->setSpacing(1);
    layout->addWidget(Group("Start up", BlankListBox));
    layout->addWidget(Group("Help", NoToolTipsBox));
    layout->addWidget(Group("Windows 98 Explorer optins", TrueCaseBox));
    layout->addWidget(saveGroup);
    layout->addLayout(buttons);
    MakeEnterPress(*this, *OkButton);
    // As designed, larger only where the desktop's font needs more room.
    setFixedSize(sizeHint().expandedTo(kDesignSize));
    CentreOnScreen(*this);

    // "&OK" comes first in the tab order; Escape cancels as in every dialog.
    setTabOrder(OkButton, CancelButton);
    // Each call places its second widget right after its first, so the calls must follow the chain
    // in order.
    setTabOrder(CancelButton, BlankListBox);
    setTabOrder(BlankListBox, NoToolTipsBox);
    setTabOrder(NoToolTipsBox, TrueCaseBox);
    setTabOrder(TrueCaseBox, SaveOnRequestsButton);
    OkButton->setFocus();
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A clear pfSaveEveryTime bit changes neither radio button, which leaves "Save on requests" ticked
// in a newly built dialog.
void TPreferences::Load(std::uint8_t prefFlags, bool trueCase) {
    BlankListBox->setChecked(prefFlags & brx::pfBlankList);
    NoToolTipsBox->setChecked(prefFlags & brx::pfNoToolTips);
    if (prefFlags & brx::pfSaveEveryTime) SaveEveryTimeButton->setChecked(true);
    TrueCaseBox->setChecked(trueCase);
}

// Starts from zero and sets just the three bits that have controls here. Other bits passed to Load
// are not in the result, so a caller keeping more in the same byte must merge them.
std::uint8_t TPreferences::Flags() const {
    std::uint8_t flags = 0;
    if (BlankListBox->isChecked()) flags |= brx::pfBlankList;
    if (NoToolTipsBox->isChecked()) flags |= brx::pfNoToolTips;
    if (SaveEveryTimeButton->isChecked()) flags |= brx::pfSaveEveryTime;
    return flags;
}

bool TPreferences::TrueCase() const { return TrueCaseBox->isChecked(); }

}  // namespace brx::ui
