#pragma once
// "Install", step by step, shared by the window and the unattended mode: the program folder's
// checks and questions, then the installation, with the messages of each way it can end.
#include <string>

#include "setup/install/installer.h"

namespace brx::setup {

class InstallDialogs {
public:
    virtual ~InstallDialogs() = default;
    // Yes/No; Enter gives Yes when yesByDefault, else No.
    virtual bool Ask(const std::string& caption, const std::string& text, bool yesByDefault) = 0;
    virtual void Tell(const std::string& text) = 0;
    // The installation begins: both buttons disabled, the wait cursor. The caller ends the
    // busy state by the outcome.
    virtual void EnterBusy() = 0;
    // The program path as the installation uses it, with its final '/'.
    virtual void ShowProgramPath(const std::string& path) = 0;
};

enum class InstallOutcome {
    NotStarted,  // the folder was refused or the package is missing: nothing was written,
                 // the buttons are enabled again
    Failed,      // a step failed: the buttons stay disabled
    Installed,
};

InstallOutcome RunInstallation(Installer& installer, const InstallChoices& choices,
                               const std::string& packagePath, const std::string& defaultPath,
                               InstallDialogs& dialogs);

}  // namespace brx::setup
