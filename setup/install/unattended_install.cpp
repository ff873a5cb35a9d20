/*
 * Runs the same RunInstallation as the window, with a dialog object that prints messages and
 * answers questions from the createDirectory argument instead of waiting for a person. The outcome
 * becomes the exit code, and the readme and the program are started only after success.
 */
#include "setup/install/unattended_install.h"

#include <cstdio>

#include "setup/install/install_run.h"
#include "platform/spawn_program.h"

namespace brx::setup {

namespace {

class ConsoleDialogs : public InstallDialogs {
public:
    explicit ConsoleDialogs(bool createDirectory) : createDirectory_(createDirectory) {}
    // The default answer is ignored: without createDirectory even a missing default folder is
    // declined, and the installation ends with 1.
    bool Ask(const std::string& caption, const std::string& text, bool) override {
        std::fprintf(stderr, "%s: %s\n%s\n", caption.c_str(), text.c_str(), createDirectory_ ? "Yes" : "No");
        return createDirectory_;
    }
    void Tell(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void EnterBusy() override {}
    void ShowProgramPath(const std::string&) override {}

private:
    bool createDirectory_;
};

}  // namespace

int RunUnattended(Installer& installer, const InstallArguments& args, const std::string& packagePath,
                  const std::string& defaultPath) {
    ConsoleDialogs dialogs(args.createDirectory);
    InstallChoices choices = args.choices;
    if (choices.programPath.empty()) choices.programPath = defaultPath;
    if (RunInstallation(installer, choices, packagePath, defaultPath, dialogs) != InstallOutcome::Installed)
        return 1;
    // Target() is the resolved folder with its final '/', so a file name can be appended directly.
    if (args.viewReadme) StartDetached({"xdg-open", installer.Target() + "Readme.txt"});
    if (args.runBrixtol) StartDetached({installer.Target() + "brixtol"});
    return 0;
}

}  // namespace brx::setup
