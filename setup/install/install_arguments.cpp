/*
 * Parses the command line through two tables that pair a name with the bool it sets, so a further
 * switch is one more row. Arguments are applied from left to right and later ones win:
 * "--start-menu --no-start-menu" leaves the box off. The first unknown argument ends the parse.
 */
#include "setup/install/install_arguments.h"

namespace brx::setup {

std::optional<InstallArguments> ParseInstallArguments(const std::vector<std::string>& args,
                                                      std::string& error) {
    InstallArguments parsed;
    InstallChoices& c = parsed.choices;
    // Boxes can be switched both ways because some start ticked; the flags below start false and
    // can only be turned on.
    const std::pair<const char*, bool*> boxes[] = {
        {"start-menu", &c.startMenu},       {"desktop-icon", &c.desktopIcon},
        {"list-files", &c.listFiles},       {"settings-files", &c.settingsFiles},
        {"files-menu", &c.filesMenu},       {"folder-menu", &c.folderMenu},
        {"folder-recursive-menu", &c.folderRecursiveMenu}, {"drive-menu", &c.driveMenu},
        {"drive-recursive-menu", &c.driveRecursiveMenu},
    };
    const std::pair<const char*, bool*> flags[] = {
        {"--unattended", &parsed.unattended},   {"--user", &parsed.userScope},
        {"--create-directory", &parsed.createDirectory}, {"--view-readme", &parsed.viewReadme},
        {"--run-brixtol", &parsed.runBrixtol},
    };
    for (const std::string& arg : args) {
        bool known = false;
        for (const auto& [name, flag] : flags)
            if (arg == name) known = *flag = true;
        for (const auto& [name, box] : boxes) {
            if (arg == std::string("--") + name) known = *box = true;
            if (arg == std::string("--no-") + name) {
                known = true;
                *box = false;
            }
        }
        if (arg.rfind("--target=", 0) == 0) {
            c.programPath = arg.substr(9);
            known = true;
        }
        // The prefix is 10 characters long. An empty rest still sets the option, so main then does
        // not fall back to the package beside the installer.
        if (arg.rfind("--package=", 0) == 0) {
            parsed.package = arg.substr(10);
            known = true;
        }
        if (!known) {
            error = "brxinst: unknown argument " + arg;
            return std::nullopt;
        }
    }
    return parsed;
}

}  // namespace brx::setup
