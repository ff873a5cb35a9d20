#include "setup/install/install_run.h"

#include <optional>

#include "platform/folder_operations.h"
#include "platform/trusted_file.h"
#include "setup/install/install_texts.h"

namespace brx::setup {

InstallOutcome RunInstallation(Installer& installer, const InstallChoices& choices,
                               const std::string& packagePath, const std::string& defaultPath,
                               InstallDialogs& dialogs) {
    const std::string path = choices.programPath;
    // The programs go where others cannot put theirs instead: the user or root may run them.
    const auto refusedAsOpen = [&] {
        const std::optional<std::string> open = FolderOpenToOthers(RealPathOfExisting(path));
        if (open) dialogs.Tell(std::string(kOpenToOthers) + "\n" + *open + "\n" + kEnterAnother);
        return open.has_value();
    };
    // Every path that is no existing folder is asked about; Yes is the answer that goes on
    // with the installer's own default folder. A path that cannot be a folder (relative,
    // with a control character, an existing file) is refused after the question, and
    // nothing is created for it.
    if (const TargetState state = CheckTarget(path); state != TargetState::Exists) {
        if (!dialogs.Ask(kAskCreateCaption, std::string(kAskCreate) + "\n" + path, IsDefaultTarget(path, defaultPath))) {
            dialogs.Tell(kEnterAnother);
            return InstallOutcome::NotStarted;
        }
        if (state == TargetState::Invalid) {
            dialogs.Tell(kInvalidDirectory);
            return InstallOutcome::NotStarted;
        }
        if (refusedAsOpen()) return InstallOutcome::NotStarted;
        if (!CreateTarget(path, defaultPath)) {
            dialogs.Tell(kInvalidDirectory);
            return InstallOutcome::NotStarted;
        }
    }
    if (refusedAsOpen()) return InstallOutcome::NotStarted;
    dialogs.EnterBusy();
    dialogs.ShowProgramPath(WithFinalSlash(path));
    const InstallResult result = installer.Install(choices, packagePath);
    switch (result.status) {
    case InstallResult::PackageMissing:
        dialogs.Tell(kPackageMissing);
        return InstallOutcome::NotStarted;
    case InstallResult::Failed:
        dialogs.Tell(result.Message());
        return InstallOutcome::Failed;
    case InstallResult::Done: break;
    }
    return InstallOutcome::Installed;
}

}  // namespace brx::setup
