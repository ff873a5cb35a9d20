/*
 * Lets the user pick one of the name-part codes with radio buttons and writes it to the caller's
 * options set only on OK. The constructor checks the button for the stored code, Choice reads the
 * code back from the buttons, and accept stores it before the dialog closes. The options set is
 * held by reference, so it must outlive the dialog.
 */
#include "ui/edit/edit_choice_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/widgets/widget_placement.h"
#include "ui/widgets/enter_default.h"

namespace brx::ui {

namespace {

// The index is the part code that ends up in EditChoice, so reordering these captions would change
// what a stored choice means.
constexpr const char* kChoiceCaptions[kEditPartsCount] = {
    "Filename only", "Filename and extension", "Filename and path", "Filename, extension and path"};

}  // namespace

TEditChoiceForm::TEditChoiceForm(brx::OptionsSet& options, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      options_(options) {
    setWindowTitle(QStringLiteral("Edit options"));
    auto* group = new QGroupBox(QStringLiteral("Parts of the filenames to be edited:"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* exclusive = new QButtonGroup(this);
    for (std::uint8_t code = 0; code < kEditPartsCount; ++code) {
        ChoiceButtons[code] = new QRadioButton(QString::fromLatin1(kChoiceCaptions[code]));
        exclusive->addButton(ChoiceButtons[code], code);
        groupLayout->addWidget(ChoiceButtons[code]);
    }
    // A stored code beyond the table falls back to 0, because it is used as an array index below:
    // with four captions, 7 checks the first button.
    const std::uint8_t current = options.Options.EditChoice < kEditPartsCount ? options.Options.EditChoice : 0;
    ChoiceButtons[current]->setChecked(true);

    OkButton = new QPushButton(QStringLiteral("&OK"));
    CancelButton = new QPushButton(QStringLiteral("&Cancel"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);  // Escape as well

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    MakeEnterPress(*this, *OkButton);
    // The size hint counts only what the layout already holds, so this comes after the buttons are
    // added.
    setFixedSize(sizeHint());
    CentreOnScreen(*this);

    // "&OK" first in the tab order, then Cancel, then the choices.
    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, ChoiceButtons[current]);
    OkButton->setFocus();
}

// The button group is exclusive and one button is checked at construction, so the loop normally
// finds it; 0 covers the case of none.
std::uint8_t TEditChoiceForm::Choice() const {
    for (std::uint8_t code = 0; code < kEditPartsCount; ++code)
        if (ChoiceButtons[code]->isChecked()) return code;
    return 0;
}

void TEditChoiceForm::accept() {
    options_.Options.EditChoice = Choice();
    QDialog::accept();
}

}  // namespace brx::ui
