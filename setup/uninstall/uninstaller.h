#pragma once
// The uninstallation without its window: the registry store and the desktop's files, the
// shortcuts, the program files, then, when the user agrees, the program folder itself,
// removed by dirsweep at the next login or at once. What to remove comes from the manifest
// that the installer left in the program folder.
#include <optional>
#include <string>
#include <vector>

#include "setup/toolbox/desktop_folders.h"
#include "setup/toolbox/manifest.h"
#include "setup/uninstall/installed_places.h"

namespace brx::setup {

enum class UninstallRow { RegistryValues, Shortcuts, Files, Directories };
enum class RowState { Waiting, Working, Done };

// The user's side of the uninstallation: the questions and the progress rows.
class UninstallDialogs {
public:
    virtual ~UninstallDialogs() = default;
    virtual bool Ask(const std::string& caption, const std::string& text) = 0;  // Yes/No
    virtual bool AskOkCancel(const std::string& caption, const std::string& text) = 0;
    virtual void Tell(const std::string& text) = 0;
    virtual void SetRow(UninstallRow row, RowState state) = 0;
};

class Uninstaller {
public:
    // programDir: the folder of the uninstaller's program file; scopes: where the installer
    // may have written (FoldersFor each scope an installation by this user may have had, the
    // user's own first).
    Uninstaller(std::string programDir, std::vector<DesktopFolders> scopes);

    // The scopes of an installation that this process may take away: the user's own, and for
    // root the system's too.
    static std::vector<DesktopFolders> ScopesOfThisUser();

    void Run(UninstallDialogs& dialogs);

private:
    void RemoveRegistryValues(const Manifest& m) const;
    void RemoveFiles(const Manifest& m) const;
    // dirsweep where the installer puts it (by its real path), while it still is what the
    // installer wrote there and closed to others; nothing otherwise.
    std::optional<std::string> Dirsweep(const Manifest& m) const;

    // Whether path is where one of the scopes keeps the file its member names.
    bool IsScopePath(const std::string& path, std::string DesktopFolders::*member) const;

    std::string programDir_;
    std::vector<DesktopFolders> scopes_;
    InstalledPlaces places_;
};

}  // namespace brx::setup
