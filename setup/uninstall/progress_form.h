#pragma once
// The uninstaller's window "Uninstalling Brixtol 7.0...": four rows, each with a status
// picture (waiting, working, done), and the uninstaller's questions as message boxes.
#include <QWidget>
#include <array>

#include "setup/uninstall/uninstaller.h"

class QLabel;

class TProgressForm : public QWidget, public brx::setup::UninstallDialogs {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    bool Ask(const std::string& caption, const std::string& text) override;
    bool AskOkCancel(const std::string& caption, const std::string& text) override;
    void Tell(const std::string& text) override;
    void SetRow(brx::setup::UninstallRow row, brx::setup::RowState state) override;

    brx::setup::RowState State(brx::setup::UninstallRow row) const;

private:
    std::array<QLabel*, 4> pictures_{};
    std::array<brx::setup::RowState, 4> states_{};
};
