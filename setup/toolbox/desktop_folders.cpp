/*
 * Works out the paths of an installation from the home folder, the XDG variables and the scope.
 * FoldersFor fills the base folders first, because the later paths are built from them. The
 * desktop folder comes from the user's own settings text, parsed by DesktopDirFromUserDirs.
 */
#include "setup/toolbox/desktop_folders.h"

#include <sstream>

#include "platform/home_directory.h"
#include "platform/process.h"
#include "platform/xdg_dirs.h"
#include "setup/toolbox/setup_files.h"

namespace brx::setup {

InstallScope DefaultScope() { return RunsAsSuperuser() ? InstallScope::System : InstallScope::User; }

std::string DesktopDirFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    const std::string key = "XDG_DESKTOP_DIR=";
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        // Commented-out entries fail this test, as the key must be the first thing after blanks;
        // the first match decides.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", the value "$HOME/Desk" becomes "/home/u" + "/Desk"; 5 is the length
        // of "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Leaves before value[0] is read; FoldersFor then falls back to ~/Desktop.
        if (value.empty()) return "";
        return value[0] == '/' ? value : home + "/" + value;
    }
    return "";
}

DesktopFolders FoldersFor(InstallScope scope) {
    DesktopFolders f;
    f.home = HomeDirectory();
    f.userDataDir = XdgBaseDir("XDG_DATA_HOME", f.home + "/.local/share");
    f.configDir = XdgBaseDir("XDG_CONFIG_HOME", f.home + "/.config");
    const bool system = scope == InstallScope::System;
    f.programDir = system ? "/opt/brixtol" : f.home + "/.local/opt/brixtol";
    f.systemDir = system ? "/usr/local/bin" : f.home + "/.local/bin";
    // Only dataDir changes with the scope. Paths built on userDataDir or configDir stay with the
    // user even in a system-wide installation.
    f.dataDir = system ? "/usr/local/share" : f.userDataDir;
    f.applications = f.dataDir + "/applications";
    f.desktop = DesktopDirFromUserDirs(TextOrEmpty(f.configDir + "/user-dirs.dirs"), f.home);
    if (f.desktop.empty()) f.desktop = f.home + "/Desktop";
    f.mimeDir = f.dataDir + "/mime";
    f.iconTheme = f.dataDir + "/icons/hicolor";
    // Per user the list lives in the configuration folder; system-wide beside the entries.
    f.mimeappsList = system ? f.applications + "/mimeapps.list" : f.configDir + "/mimeapps.list";
    f.autostart = f.configDir + "/autostart";
    f.dolphinMenus = f.dataDir + "/kio/servicemenus";
    f.nautilusScripts = f.userDataDir + "/nautilus/scripts";
    f.nemoActions = f.dataDir + "/nemo/actions";
    f.thunarActions = f.configDir + "/Thunar/uca.xml";
    return f;
}

}  // namespace brx::setup
