/*
 * Lays radio buttons out in a grid and reports the chosen one by its index, which serves as its id
 * in the button group.
 */
#include "ui/options/choice_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace brx::ui {

ChoiceGroup::ChoiceGroup(const QString& caption, const QStringList& choices, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], this);
        buttons_->addButton(choice, i);
        layout->addWidget(choice, i / columns, i % columns);
    }
    // The stretch goes to the first row below the choices: 5 choices in 2 columns fill rows 0 to
    // 2, and (5 + 1) / 2 = 3.
    layout->setRowStretch(static_cast<int>((choices.size() + columns - 1) / columns), 1);  // choices at the top
    // Needs at least one choice. Checked before the connection, so construction emits no Chosen.
    Choice(0)->setChecked(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A change toggles two buttons; only the one switched on is reported.
        if (on) emit Chosen(id);
    });
}

int ChoiceGroup::Index() const { return buttons_->checkedId(); }

void ChoiceGroup::SetIndex(int index) {
    Choice(std::clamp(index, 0, static_cast<int>(buttons_->buttons().size()) - 1))->setChecked(true);
}

QRadioButton* ChoiceGroup::Choice(int index) const {
    return static_cast<QRadioButton*>(buttons_->button(index));
}

}  // namespace brx::ui
