#include "setup/toolbox/desktop_texts.h"

namespace brx::setup {

namespace {

const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string Join(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + ExecArgument(w);
    return line;
}

std::string TypeEntry(const std::string& renamer, const std::string& type, const std::string& sw,
                      const std::string& comment) {
    return "[Desktop Entry]\nType=Application\nName=Brixtol\nComment=" + comment +
           "\nIcon=" + kAppId + "\nExec=" + EntryValue(ExecArgument(renamer)) + " " + sw +
           "%f\nMimeType=" + type + ";\nNoDisplay=true\nTerminal=false\n";
}

std::string MimePackage(const std::string& type, const std::string& comment,
                        const std::string& glob) {
    std::string icon = type;
    icon[icon.find('/')] = '-';
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + type + "\">\n"
           "    <comment>" + comment + "</comment>\n"
           "    <sub-class-of type=\"application/octet-stream\"/>\n"
           "    <icon name=\"" + icon + "\"/>\n"
           "    <glob pattern=\"" + glob + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

}  // namespace

std::string ExecArgument(const std::string& argument) {
    std::string text;
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) text += '\\';
        text += c;
        if (c == '%') text += '%';
    }
    return quote ? "\"" + text + "\"" : text;
}

std::string EntryValue(const std::string& value) {
    std::string text;
    for (char c : value) {
        if (c == '\\') text += "\\\\";
        else if (c == '\n') text += "\\n";
        else text += c;
    }
    return text;
}

std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ShellWord(const std::string& word) {
    std::string text = "'";
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string MenuEntryText(const std::string& renamer) {
    return std::string("[Desktop Entry]\nType=Application\nName=Brixtol 7.0\n"
                       "GenericName=Batch File Renamer\n"
                       "Comment=Rename, re-date and re-attribute many files at once\n"
                       "Icon=") + kAppId + "\nExec=" + EntryValue(ExecArgument(renamer)) +
           "\nTerminal=false\nCategories=Utility;FileTools;\n"
           "Keywords=rename;batch;files;numbering;\n";
}

std::string ListFileEntryText(const std::string& renamer) {
    return TypeEntry(renamer, kListType, "/L:", "Open a Brixtol list file");
}

std::string SettingsFileEntryText(const std::string& renamer) {
    return TypeEntry(renamer, kSettingsType, "/O:", "Open a Brixtol settings file");
}

std::string ListFileMimeText() { return MimePackage(kListType, "Brixtol list file", "*.bxl"); }

std::string SettingsFileMimeText() {
    return MimePackage(kSettingsType, "Brixtol settings file", "*.bxs");
}

MenuActionSpec ActionSpec(MenuAction action, const std::string& renamer, const std::string& brxtole) {
    switch (action) {
    case MenuAction::Files:
        return {action, std::string(kAppId) + ".files", "Brixtol...", "Brixtol...", {brxtole}};
    case MenuAction::Folder:
        return {action, std::string(kAppId) + ".folder", "Brixtol...", "Brixtol folder...", {renamer}};
    case MenuAction::FolderRecursive:
        break;
    }
    return {action, std::string(kAppId) + ".recursive", "Brixtol recursive...",
            "Brixtol recursive...", {renamer}};
}

namespace {

// The switch that imports one folder, and the file managers' code for the selection.
std::string FolderSwitch(const MenuActionSpec& spec) {
    return spec.action == MenuAction::FolderRecursive ? "/SR:" : "/S:";
}

// The command of an Exec-style line: the program, then the selected paths (%F) or, for the
// folder actions, the folder as the argument of the search switch (%f).
std::string ActionCommand(const MenuActionSpec& spec) {
    if (spec.action == MenuAction::Files) return Join(spec.command) + " %F";
    return Join(spec.command) + " " + FolderSwitch(spec) + "%f/*.*";
}

}  // namespace

std::string DolphinMenuText(const MenuActionSpec& spec) {
    const bool files = spec.action == MenuAction::Files;
    return std::string("[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n") +
           "MimeType=" + (files ? "all/allfiles;" : "inode/directory;") +
           "\nActions=brixtol;\n" + (files ? "" : "X-KDE-MaxNumberFilesSelected=1\n") +
           "\n[Desktop Action brixtol]\nName=" + spec.label + "\nIcon=" + kAppId +
           "\nExec=" + EntryValue(ActionCommand(spec)) + "\n";
}

std::string NautilusScriptText(const MenuActionSpec& spec) {
    std::string program;
    for (const std::string& w : spec.command) program += (program.empty() ? "" : " ") + ShellWord(w);
    // Nautilus passes names relative to the folder it shows; the renamer needs full paths.
    std::string text = "#!/bin/sh\n# " + spec.label + " from the Nautilus scripts menu.\n"
                       "for item; do\n"
                       "  case $item in /*) ;; *) item=$PWD/$item ;; esac\n";
    if (spec.action == MenuAction::Files)
        text += "  set -- \"$@\" \"$item\"\n";
    else
        text += "  [ -d \"$item\" ] && set -- \"$@\" \"" + FolderSwitch(spec) + "$item/*.*\"\n";
    return text + "  shift\ndone\nexec " + program + " \"$@\"\n";
}

std::string NemoActionText(const MenuActionSpec& spec) {
    const bool files = spec.action == MenuAction::Files;
    const std::string command = files ? Join(spec.command) + " %F"
                                      : Join(spec.command) + " " + FolderSwitch(spec) + "%F/*.*";
    return "[Nemo Action]\nName=" + spec.label + "\nComment=" + spec.label + "\nExec=" + command +
           "\nIcon-Name=" + kAppId + "\nSelection=" + (files ? "notnone" : "s") +
           "\nExtensions=" + (files ? "nodirs;" : "dir;") + "\n";
}

std::string ThunarActionText(const MenuActionSpec& spec) {
    const bool files = spec.action == MenuAction::Files;
    std::string command;
    for (const std::string& w : spec.command) command += (command.empty() ? "" : " ") + ShellWord(w);
    command += files ? " %F" : " " + FolderSwitch(spec) + "%f/*.*";
    return "<action>\n\t<icon>" + std::string(kAppId) + "</icon>\n\t<name>" + spec.label +
           "</name>\n\t<unique-id>" + spec.id + "</unique-id>\n\t<command>" + XmlText(command) +
           "</command>\n\t<description>" + spec.label + "</description>\n\t<patterns>*</patterns>\n" +
           (files ? "\t<audio-files/>\n\t<image-files/>\n\t<other-files/>\n\t<text-files/>\n\t<video-files/>\n"
                  : "\t<directories/>\n") +
           "</action>\n";
}

std::string AutostartEntryText(const std::string& dirsweep, const std::string& entryPath,
                               const std::string& folder) {
    return "[Desktop Entry]\nType=Application\nName=Uninstall Brixtol\n"
           "Comment=Finishes removing the Brixtol program folder\nExec=" +
           EntryValue(Join({dirsweep, "--remove-entry=" + entryPath, folder})) +
           "\nNoDisplay=true\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

}  // namespace brx::setup
