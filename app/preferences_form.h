#pragma once
// The Preferences dialog: the program-wide preference bits and the "true cases" setting
// kept for file managers ("DontPrettyPath").
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace brx::ui {

class TPreferences : public QDialog {
    Q_OBJECT
public:
    explicit TPreferences(QWidget* owner);

    // Sets the controls from the preference bits and the stored "true cases" setting.
    void Load(std::uint8_t prefFlags, bool trueCase);
    // The preference bits the controls now say.
    std::uint8_t Flags() const;
    bool TrueCase() const;

    QCheckBox* BlankListBox;
    QCheckBox* NoToolTipsBox;
    QCheckBox* TrueCaseBox;
    QRadioButton* SaveOnRequestsButton;
    QRadioButton* SaveEveryTimeButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};

}  // namespace brx::ui
