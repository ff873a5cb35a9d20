#pragma once
// The installer's command line:
//   brxinst [--unattended] [--target=DIR] [--user] [--package=FILE] [--create-directory]
//           [--view-readme] [--run-brixtol] [--[no-]start-menu] [--[no-]desktop-icon]
//           [--[no-]list-files] [--[no-]settings-files] [--[no-]files-menu]
//           [--[no-]folder-menu] [--[no-]folder-recursive-menu] [--[no-]drive-menu]
//           [--[no-]drive-recursive-menu]
// The check box flags set the window's initial states; --unattended installs without a
// window, answering the directory question with No unless --create-directory is given.
#include <optional>
#include <string>
#include <vector>

#include "setup/install/install_choices.h"

namespace brx::setup {

struct InstallArguments {
    bool unattended = false;
    bool userScope = false;        // install for this user even when running as root
    bool createDirectory = false;  // unattended: create a missing program folder
    bool viewReadme = false;       // unattended: what the finished dialog's boxes do
    bool runBrixtol = false;
    std::optional<std::string> package;
    InstallChoices choices;        // programPath: --target, empty for the default path
};

// The arguments, or nothing with error set for an unknown one.
std::optional<InstallArguments> ParseInstallArguments(const std::vector<std::string>& args,
                                                      std::string& error);

inline constexpr const char* kInstallUsage =
    "Usage: brxinst [--unattended] [--target=DIR] [--user] [--package=FILE] [--create-directory]\n"
    "               [--view-readme] [--run-brixtol] [--[no-]OPTION]...\n"
    "OPTION is one of start-menu, desktop-icon, list-files, settings-files, files-menu,\n"
    "folder-menu, folder-recursive-menu, drive-menu, drive-recursive-menu.\n";

}  // namespace brx::setup
