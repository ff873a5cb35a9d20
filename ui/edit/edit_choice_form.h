#pragma once
// TEditChoiceForm, "Edit options": which parts of the names the name editor shows. OK
// stores the choice in EditChoice of the list's options set; Cancel stores nothing.
#include <array>
#include <cstdint>

#include <QDialog>

#include "engine/edit/name_edit_text.h"
#include "options/options_record.h"

class QPushButton;
class QRadioButton;

namespace brx::ui {

class TEditChoiceForm : public QDialog {
    Q_OBJECT
public:
    // Opens with the choice of options.EditChoice (the first one when out of range).
    explicit TEditChoiceForm(brx::OptionsSet& options, QWidget* owner = nullptr);

    // The part code now chosen, 0..3.
    std::uint8_t Choice() const;

    std::array<QRadioButton*, kEditPartsCount> ChoiceButtons{};
    QPushButton* OkButton;
    QPushButton* CancelButton;

    void accept() override;

private:
    brx::OptionsSet& options_;
};

}  // namespace brx::ui
