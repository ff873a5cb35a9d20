/*
 * Decides which action files belong to a menu option and puts the installed program's path into
 * their text. ServesOption searches a fixed table of names, and WithBrxtolePath replaces each
 * placeholder with the path, escaped by EscapedFor for the kind of file.
 */
#include "setup/install/menu_actions.h"

#include <utility>

#include "setup/toolbox/desktop_texts.h"

namespace brx::setup {

namespace {

// A list of pairs and not a map, because "Brixtol..." stands here twice, for Files and for Folder;
// the search must go on past a pair whose option differs.
const std::pair<const char*, MenuAction> kOptions[] = {
    {"brixtol-files.desktop", MenuAction::Files},
    {"brixtol-files.nemo_action", MenuAction::Files},
    {"brixtol-files", MenuAction::Files},
    {"Brixtol...", MenuAction::Files},
    // "Rename with preset...": the files too, by a preset.
    {"brixtol-files-preset.nemo_action", MenuAction::Files},
    {"brixtol-files-preset", MenuAction::Files},
    {"Rename with preset...", MenuAction::Files},
    {"brixtol-folder.desktop", MenuAction::Folder},
    {"brixtol-folder.nemo_action", MenuAction::Folder},
    {"brixtol-folder", MenuAction::Folder},
    {"Brixtol...", MenuAction::Folder},
    {"brixtol-folder-recursive.desktop", MenuAction::FolderRecursive},
    {"brixtol-folder-recursive.nemo_action", MenuAction::FolderRecursive},
    {"brixtol-folder-recursive", MenuAction::FolderRecursive},
    {"Brixtol recursive...", MenuAction::FolderRecursive},
};

std::string EscapedFor(PartPlace place, const std::string& path) {
    switch (place) {
    case PartPlace::NautilusScript: return ShellQuotedText(path);
    // Quoted for the command first and for XML second, since the XML layer is taken off first when
    // the file is read.
    case PartPlace::ThunarActions: return XmlText(ExecQuotedText(path));
    default: return EntryValue(ExecQuotedText(path));
    }
}

}  // namespace

bool ServesOption(const std::string& name, MenuAction option) {
    for (const auto& [file, served] : kOptions)
        if (name == file && served == option) return true;
    return false;
}

std::string WithBrxtolePath(const std::string& text, PartPlace place, const std::string& brxtole) {
    const std::string placeholder = kBrxtolePlaceholder;
    const std::string path = EscapedFor(place, brxtole);
    std::string out;
    std::size_t from = 0;
    // The search goes on behind the placeholder in text, so the inserted path is never searched
    // itself. In "a@BRXTOLE@b" at is 1 and from becomes 10, which leaves "b" for the last line.
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
        out += text.substr(from, at - from) + path;
    return out + text.substr(from);
}

}  // namespace brx::setup
