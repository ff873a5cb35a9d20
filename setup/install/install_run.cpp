/*
 * Takes one installation from the folder check to its outcome, reaching the user only through
 * InstallDialogs. Questions about the folder are settled before the busy state begins, and the
 * installer runs after it.
 */
#include "setup/install/install_run.h"

#include "setup/install/install_texts.h"

namespace brx::setup {

InstallOutcome RunInstallation(Installer& installer, const InstallChoices& choices,
                               const std::string& packagePath, const std::string& defaultPath,
                               InstallDialogs& dialogs) {
    const std::string path = choices.programPath;
    switch (CheckTarget(path)) {
    case TargetState::Exists: break;
    case TargetState::Invalid: dialogs.Tell(kInvalidDirectory); return InstallOutcome::NotStarted;
    case TargetState::Missing:
        if (!dialogs.Ask(kAskCreateCaption, std::string(kAskCreate) + "\n" + path)) {
            dialogs.Tell(kEnterAnother);
            return InstallOutcome::NotStarted;
        }
        if (!CreateTarget(path, defaultPath)) {
            dialogs.Tell(kInvalidDirectory);
            return InstallOutcome::NotStarted;
        }
    }
    dialogs.EnterBusy();
    // Only the displayed text is changed here; Install works out its own target from
    // choices.programPath.
    dialogs.ShowProgramPath(WithFinalSlash(path));
    const InstallResult result = installer.Install(choices, packagePath);
    switch (result.status) {
    // The package is first opened inside Install, so this NotStarted is returned after EnterBusy,
    // unlike the ones above.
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
