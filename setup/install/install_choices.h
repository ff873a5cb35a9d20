#pragma once
// The choices of the installer's window, with their initial states.
#include <string>

namespace brx::setup {

struct InstallChoices {
    std::string programPath;      // the target folder
    bool startMenu = true;        // "Add Brixtol icon to Start menu"
    bool desktopIcon = false;     // "Add Brixtol icon to Desktop"
    bool listFiles = true;        // "Associate Brixtol list files (*.bxl) to Brixtol"
    bool settingsFiles = false;   // "Associate Brixtol settings files (*.bxs) to Brixtol"
    bool filesMenu = true;        // context menu of files
    bool folderMenu = true;       // context menu of directories, import
    bool folderRecursiveMenu = true;
    bool driveMenu = true;        // drives are mount points: served by the folder actions
    bool driveRecursiveMenu = true;
};

}  // namespace brx::setup
