#pragma once
// The texts of the files through which desktops and file managers know Brixtol: desktop
// entries (menu, desktop icon, the two file types), the MIME types, the file managers'
// context-menu actions and the one-time autostart entry that finishes an uninstallation.
#include <string>
#include <vector>

namespace brx::setup {

inline constexpr const char* kAppId = "com.tarmelon.Brixtol";  // desktop entry, icon, metainfo
inline constexpr const char* kListType = "application/x-brixtol-list";
inline constexpr const char* kSettingsType = "application/x-brixtol-settings";
inline constexpr const char* kListEntryId = "com.tarmelon.Brixtol.ListFile.desktop";
inline constexpr const char* kSettingsEntryId = "com.tarmelon.Brixtol.SettingsFile.desktop";
inline constexpr const char* kAutostartEntry = "brixtol-uninstall.desktop";

// One argument of an Exec line (desktop entries, file-manager actions): quoted when it holds
// a reserved character, with '"', '`', '$' and '\' escaped, and '%' doubled.
std::string ExecArgument(const std::string& argument);
// A value as a desktop entry stores it: '\' doubled, line breaks as \n.
std::string EntryValue(const std::string& value);
// Text for XML character data and attribute values.
std::string XmlText(const std::string& text);
// A word for a POSIX shell script, in single quotes.
std::string ShellWord(const std::string& word);

// The renamer's entry for the menu and the desktop.
std::string MenuEntryText(const std::string& renamer);
// The hidden entries that open list files with "/L:" and settings files with "/O:".
std::string ListFileEntryText(const std::string& renamer);
std::string SettingsFileEntryText(const std::string& renamer);
// The shared-mime-info packages of the two file types.
std::string ListFileMimeText();
std::string SettingsFileMimeText();

// The three context-menu actions: files to brxtole, a folder's files, a folder's tree.
enum class MenuAction { Files, Folder, FolderRecursive };
struct MenuActionSpec {
    MenuAction action;
    std::string id;            // kAppId + ".files" / ".folder" / ".recursive"
    std::string label;         // "Brixtol..." or "Brixtol recursive..."
    std::string scriptName;    // the Nautilus script's file name, shown as its label
    std::vector<std::string> command;  // program and its arguments before the paths
};
MenuActionSpec ActionSpec(MenuAction action, const std::string& renamer, const std::string& brxtole);

std::string DolphinMenuText(const MenuActionSpec& spec);
std::string NautilusScriptText(const MenuActionSpec& spec);
std::string NemoActionText(const MenuActionSpec& spec);
// One <action> element of Thunar's uca.xml.
std::string ThunarActionText(const MenuActionSpec& spec);

// The entry that runs dirsweep on folder at the next login and removes itself.
std::string AutostartEntryText(const std::string& dirsweep, const std::string& entryPath,
                               const std::string& folder);

}  // namespace brx::setup
