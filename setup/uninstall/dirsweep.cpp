#include "setup/uninstall/dirsweep.h"

#include <vector>

#include "base/path_split.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/held_folder.h"
#include "setup/toolbox/manifest.h"

namespace brx::setup {

namespace {

bool IsWithin(const std::string& inner, const std::string& outer) {
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                              (outer == "/" || inner[outer.size()] == '/'));
}

// Removes every non-folder entry of one folder and appends its sub-folders to the list. The
// folder is never reached through a link; one the owner may not read or change is made
// readable and changeable first, so that its entries can go.
// path is a copy: appending to folders may move the list's strings.
void SweepEntries(const std::string path, std::vector<std::string>& folders) {
    GrantOwnerFullAccess(path);
    const HeldFolder folder(path);
    for (const HeldFolder::Entry& entry : folder.Entries()) {
        if (entry.isFolder)
            folders.push_back(path + "/" + entry.name);
        else
            (void)folder.RemoveEntry(entry.name);
    }
}

}  // namespace

SweepResult SweepProgramFolder(const std::string& folder, const std::string& home) {
    const std::string given(WithoutTrailingSlashes(folder));
    if (given.empty() || given[0] != '/' || !IsRealDirectory(given)) return SweepResult::Refused;
    const std::string real = RealPath(given).value_or("");
    const std::string realHome = RealPath(home.empty() ? "/" : home).value_or("");
    if (real.empty() || real == "/" || (!realHome.empty() && IsWithin(realHome, real)) ||
        !LoadManifest(real))
        return SweepResult::Refused;

    std::vector<std::string> folders{real};
    for (std::size_t i = 0; i < folders.size(); ++i) SweepEntries(folders[i], folders);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) (void)RemoveEmptyFolder(*it);
    return EntryExists(real) ? SweepResult::Incomplete : SweepResult::Removed;
}

}  // namespace brx::setup
