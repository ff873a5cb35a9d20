#pragma once
// The installer's window "Install Brixtol 7.0": the program path, the options, "Install" and
// "Abort installation". The steps themselves run in RunInstallation; the window asks and
// tells through message boxes and shows the finished dialog at the end.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "setup/install/installer.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TInstallForm : public QWidget {
    Q_OBJECT
public:
    // Starts a program (the read-me viewer, the renamer) without waiting for it.
    using Launcher = std::function<void(const std::vector<std::string>&)>;

    TInstallForm(brx::setup::Installer& installer, brx::setup::InstallChoices initial,
                 std::string packagePath, std::string defaultPath, bool menusAvailable,
                 Launcher launch, QWidget* parent = nullptr);

    brx::setup::InstallChoices Choices() const;
    bool Installed() const { return installed_; }

    QLineEdit* PathField() const { return path_; }
    QPushButton* InstallButton() const { return install_; }
    QPushButton* AbortButton() const { return abort_; }
    // The check boxes in the order of the window.
    const std::vector<QCheckBox*>& Boxes() const { return boxes_; }

    void InstallClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCheckBox* AddBox(const char* text, bool checked);

    brx::setup::Installer& installer_;
    std::string packagePath_, defaultPath_;
    Launcher launch_;
    bool installed_ = false;
    QLineEdit* path_;
    QPushButton* install_;
    QPushButton* abort_;
    std::vector<QCheckBox*> boxes_;
};
