#pragma once
// Where an installation puts its parts on a freedesktop.org desktop. Every folder follows the
// XDG base-directory variables and HOME of the moment the object is made, so an installation
// can be carried out (and tested) in any root. A system-wide installation (run as root) puts
// what all users share under /usr/local and /opt; what only exists per user (the desktop,
// Nautilus scripts, Thunar actions, autostart, the registry store) stays with the installing
// user: they belong to that user's session, not to the machine.
#include <string>

namespace brx::setup {

enum class InstallScope { User, System };

// System when the process runs as root, else User.
InstallScope DefaultScope();

struct DesktopFolders {
    std::string home;            // $HOME
    std::string programDir;      // the default program path: /opt/brixtol or ~/.local/opt/brixtol
    std::string systemDir;       // where dirsweep goes: /usr/local/bin or ~/.local/bin
    std::string dataDir;         // /usr/local/share or $XDG_DATA_HOME (~/.local/share)
    std::string userDataDir;     // $XDG_DATA_HOME, for what exists per user only
    std::string configDir;       // $XDG_CONFIG_HOME (~/.config)
    std::string applications;    // dataDir + /applications: the menu ("Start menu")
    std::string desktop;         // xdg-user-dir DESKTOP: $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop
    std::string mimeDir;         // dataDir + /mime
    std::string iconTheme;       // dataDir + /icons/hicolor
    std::string mimeappsList;    // the default-application list of the scope
    std::string autostart;       // $XDG_CONFIG_HOME/autostart
    std::string dolphinMenus;    // dataDir + /kio/servicemenus
    std::string nautilusScripts; // userDataDir + /nautilus/scripts
    std::string nemoActions;     // dataDir + /nemo/actions
    std::string thunarActions;   // configDir + /Thunar/uca.xml
};

DesktopFolders FoldersFor(InstallScope scope);

// The desktop folder named by a user-dirs.dirs text (XDG_DESKTOP_DIR="$HOME/..."), or ""
// when the text names none. "$HOME" is replaced by home; a relative value is taken from home.
std::string DesktopDirFromUserDirs(const std::string& userDirsText, const std::string& home);

}  // namespace brx::setup
