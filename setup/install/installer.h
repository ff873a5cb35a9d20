#pragma once
// The installation without its window: checking and creating the program folder, then
// copying the parts of the package, writing the registry store, the manifest and, for each
// chosen option, the desktop's files. Every file is written whole or not at all; a failure
// stops the installation and names the step, and what was done before it is recorded in the
// manifest so that the uninstaller can take it away again.
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "setup/install/install_choices.h"
#include "setup/install/menu_actions.h"
#include "setup/install/package.h"
#include "setup/toolbox/desktop_folders.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/toolbox/manifest.h"

namespace brx::setup {

enum class TargetState { Exists, Missing, Invalid };

// Invalid: not an absolute path, a path holding a control character, or an existing
// non-folder. The path may end with '/'.
TargetState CheckTarget(const std::string& path);
// Creates a missing program folder: one level, its parent must exist; the default program
// path gets its parents too (~/.local/opt does not exist on a fresh account).
OpResult CreateTarget(const std::string& path, const std::string& defaultPath);
// Whether path is the installer's own default program folder, final '/'s aside.
bool IsDefaultTarget(const std::string& path, const std::string& defaultPath);
// The path with one final '/'.
std::string WithFinalSlash(std::string path);

struct InstallResult {
    enum Status { Done, PackageMissing, Failed } status = Done;
    std::string step;   // the step that failed
    std::string error;  // why
    std::string Message() const;  // the failed step and the reason, for the user
};

class Installer {
public:
    Installer(std::vector<PackagePart> parts, DesktopFolders folders);

    // Steps 4 to 7 of an installation into target (which must exist) from the package file.
    InstallResult Install(const InstallChoices& choices, const std::string& packagePath);

    // Whether the context-menu options can be chosen with this package (they need brxtole).
    bool MenusAvailable() const { return Has("brxtole"); }

    // The program folder with its final '/', as the last Install used it.
    const std::string& Target() const { return target_; }

private:
    bool Has(const std::string& partName) const;
    InstallResult CopyParts(const std::string& packagePath);
    OpResult WriteStore();
    OpResult WriteEntry(const std::string& path, const std::string& text, unsigned mode = 0644);
    OpResult AddMenuAction(MenuAction option);
    OpResult AddShortcut(const std::string& path, bool desktop);
    OpResult AddFileType(const std::string& mimeFile, const std::string& mimeText,
                         const std::string& entryId, const std::string& entryText,
                         const std::string& type);

    struct ActionText {
        PackagePart part;
        std::string text;  // with @BRXTOLE@ still in it
    };

    std::vector<PackagePart> parts_;
    std::vector<ActionText> actions_;  // read from the package by CopyParts
    DesktopFolders folders_;
    std::string target_;
    Manifest manifest_;
};

}  // namespace brx::setup
