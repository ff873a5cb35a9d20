#include "setup/toolbox/desktop_databases.h"

#include "platform/file_probe.h"
#include "platform/spawn_program.h"

namespace brx::setup {

namespace {

void RunIfPresent(const std::string& tool, std::vector<std::string> args, const std::string& folder) {
    if (!DirectoryExists(folder)) return;
    const std::string program = FindProgram(tool);
    if (program.empty()) return;
    args.insert(args.begin(), program);
    RunAndWait(args);
}

}  // namespace

void RefreshDesktopDatabases(const std::string& applications, const std::string& mimeDir,
                             const std::string& iconTheme) {
    RunIfPresent("update-desktop-database", {"-q", applications}, applications);
    RunIfPresent("update-mime-database", {mimeDir}, mimeDir);
    // An icon cache is only kept up to date where the theme has one; making a new one in a
    // user's folder would hide icons installed there later.
    if (PathExists(iconTheme + "/icon-theme.cache"))
        RunIfPresent("gtk-update-icon-cache", {"-q", "-t", "-f", iconTheme}, iconTheme);
}

}  // namespace brx::setup
