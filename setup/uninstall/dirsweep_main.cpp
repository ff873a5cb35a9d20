// dirsweep [--remove-entry=FILE] FOLDER: removes a Brixtol program folder with everything in
// it, silently; with --remove-entry also the one-time autostart entry that started it.
#include <string>

#include "platform/folder_operations.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/uninstall/dirsweep.h"

int main(int argc, char** argv) {
    std::string folder, entry;
    const std::string entryOption = "--remove-entry=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(entryOption, 0) == 0)
            entry = arg.substr(entryOption.size());
        else
            folder = arg;
    }
    const auto result = brx::setup::SweepProgramFolder(folder, brx::setup::HomeFolders());
    // The entry runs once, whatever the removal found; only that entry's own name is removed.
    const auto slash = entry.find_last_of('/');
    if (!entry.empty() && entry.substr(slash == std::string::npos ? 0 : slash + 1) == brx::setup::kAutostartEntry)
        brx::RemoveFile(entry);
    return result == brx::setup::SweepResult::Refused ? 1 : 0;
}
