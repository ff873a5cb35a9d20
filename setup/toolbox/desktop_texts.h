#pragma once
// The texts of the files through which desktops and file managers know Brixtol: desktop
// entries (menu, desktop icon, the two file types), the MIME types and the one-time autostart
// entry that finishes an uninstallation, and the escapes that the file managers' action files
// need for the paths put into them.
#include <string>

namespace brx::setup {

inline constexpr const char* kAppId = "com.tarmelon.Brixtol";  // desktop entry, icon, metainfo
// The X11 class of the windows (the application name Brixtol gives Qt), which the entries
// name as StartupWMClass so that docks pair a window with its launcher.
inline constexpr const char* kWindowClass = "Brixtol";
inline constexpr const char* kListType = "application/x-brixtol-list";
inline constexpr const char* kSettingsType = "application/x-brixtol-settings";
inline constexpr const char* kListEntryId = "com.tarmelon.Brixtol.ListFile.desktop";
inline constexpr const char* kSettingsEntryId = "com.tarmelon.Brixtol.SettingsFile.desktop";
inline constexpr const char* kAutostartEntry = "brixtol-uninstall.desktop";

// One argument of an Exec line (desktop entries, file-manager actions): quoted when it holds
// a reserved character, with '"', '`', '$' and '\' escaped, and '%' doubled.
std::string ExecArgument(const std::string& argument);
// The same argument as it stands between the double quotes of such a line.
std::string ExecQuotedText(const std::string& argument);
// A value as a desktop entry stores it: '\' doubled, line breaks as \n.
std::string EntryValue(const std::string& value);
// Text for XML character data and attribute values.
std::string XmlText(const std::string& text);
// A word as it stands between single quotes in a POSIX shell script.
std::string ShellQuotedText(const std::string& word);

// The renamer's entry for the menu and the desktop.
std::string MenuEntryText(const std::string& renamer);
// The hidden entries that open list files with "/L:" and settings files with "/O:".
std::string ListFileEntryText(const std::string& renamer);
std::string SettingsFileEntryText(const std::string& renamer);
// The shared-mime-info packages of the two file types.
std::string ListFileMimeText();
std::string SettingsFileMimeText();

// The entry that runs dirsweep on folder at the next login and removes itself.
std::string AutostartEntryText(const std::string& dirsweep, const std::string& entryPath,
                               const std::string& folder);

}  // namespace brx::setup
