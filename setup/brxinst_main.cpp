// brxinst: installs Brixtol from the package BrxInst.bxp beside it, in a window or, with
// --unattended, without one.
#include <QApplication>
#include <cstdio>

#include "setup/install/install_arguments.h"
#include "setup/install/install_texts.h"
#include "setup/install/unattended_install.h"
#include "setup/install_form.h"
#include "platform/spawn_program.h"
#include "setup/toolbox/setup_files.h"

int main(int argc, char** argv) {
    using namespace brx::setup;
    std::string error;
    const auto args = ParseInstallArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kInstallUsage);
        return 2;
    }
    const InstallScope scope = args->userScope ? InstallScope::User : DefaultScope();
    const DesktopFolders folders = FoldersFor(scope);
    // The package is looked for next to the installer, wherever it was started from.
    const std::string package = args->package.value_or(OwnProgramFolder() + "/" + kPackageName);
    Installer installer(ReleaseParts(), folders);
    if (args->unattended) return RunUnattended(installer, *args, package, folders.programDir);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kInstallCaption));
    TInstallForm form(installer, args->choices, package, folders.programDir, installer.MenusAvailable(),
                      [](const std::vector<std::string>& command) { brx::StartDetached(command); });
    form.show();
    return application.exec();
}
