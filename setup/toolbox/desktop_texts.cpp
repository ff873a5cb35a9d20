#include "setup/toolbox/desktop_texts.h"

#include <vector>

namespace brx::setup {

namespace {

const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string Join(const std::vector<std::string>& words) {
    std::string line;
    // Each word is escaped by itself before the blank is put in front of it. An empty first word
    // still leaves the line non-empty, because ExecArgument turns it into a pair of quotes.
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + ExecArgument(w);
    return line;
}

std::string TypeEntry(const std::string& renamer, const std::string& type, const std::string& sw,
                      const std::string& comment) {
    return "[Desktop Entry]\nType=Application\nName=Brixtol\nComment=" + comment +
           "\nIcon=" + kAppId + "\nExec=" + EntryValue(ExecArgument(renamer)) + " " + sw +
           "%f\nMimeType=" + type + ";\nNoDisplay=true\nTerminal=false\nStartupWMClass=" + kWindowClass + "\n";
}

// parent: the type it is a kind of (a list file is text, a settings file binary).
std::string MimePackage(const std::string& type, const std::string& comment, const std::string& glob,
                        const std::string& parent) {
    std::string icon = type;
    icon[icon.find('/')] = '-';
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + type + "\">\n"
           "    <comment>" + comment + "</comment>\n"
           "    <sub-class-of type=\"" + parent + "\"/>\n"
           "    <icon name=\"" + icon + "\"/>\n"
           "    <glob pattern=\"" + glob + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string ExecText(const std::string& argument, bool quoted) {
    std::string text;
    for (char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) text += '\\';
        text += c;
        // A lone % would start a field code, so it is doubled in the quoted and the unquoted form
        // alike.
        if (c == '%') text += '%';
    }
    return text;
}

}  // namespace

std::string ExecArgument(const std::string& argument) {
    // An empty argument needs the quotes too, or it would vanish from the command line.
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    return quote ? "\"" + ExecText(argument, true) + "\"" : ExecText(argument, false);
}

std::string ExecQuotedText(const std::string& argument) { return ExecText(argument, true); }

// Must run after ExecArgument, not before it: a\b becomes "a\\b" there and "a\\\\b" here.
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

std::string ShellQuotedText(const std::string& word) {
    std::string text;
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes it'\''s.
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text;
}

std::string MenuEntryText(const std::string& renamer) {
    return std::string("[Desktop Entry]\nType=Application\nName=Brixtol\n"
                       "GenericName=Batch File Renamer\n"
                       "Comment=Rename, re-date and re-attribute many files at once\n"
                       "Icon=") + kAppId + "\nExec=" + EntryValue(ExecArgument(renamer)) +
           "\nTerminal=false\nStartupWMClass=" + kWindowClass + "\nCategories=Utility;FileTools;\n"
           "Keywords=rename;batch;files;numbering;\n";
}

std::string ListFileEntryText(const std::string& renamer) {
    return TypeEntry(renamer, kListType, "/L:", "Open a Brixtol list file");
}

std::string SettingsFileEntryText(const std::string& renamer) {
    return TypeEntry(renamer, kSettingsType, "/O:", "Open a Brixtol settings file");
}

std::string ListFileMimeText() { return MimePackage(kListType, "Brixtol list file", "*.bxl", "text/plain"); }

std::string SettingsFileMimeText() {
    return MimePackage(kSettingsType, "Brixtol settings file", "*.bxs", "application/octet-stream");
}

std::string AutostartEntryText(const std::string& dirsweep, const std::string& entryPath,
                               const std::string& folder) {
    // The option and its path are one word, so a path with a blank is quoted together with the
    // option. dirsweep removes the entry only if its file name is kAutostartEntry, so entryPath
    // must end in that name.
    return "[Desktop Entry]\nType=Application\nName=Uninstall Brixtol\n"
           "Comment=Finishes removing the Brixtol program folder\nExec=" +
           EntryValue(Join({dirsweep, "--remove-entry=" + entryPath, folder})) +
           "\nNoDisplay=true\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

}  // namespace brx::setup
