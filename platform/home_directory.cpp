/*
 * Takes HOME as it stands when it is not empty, else the passwd entry of the real user ID; a
 * failed lookup or an empty field gives "/".
 */
#include "platform/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace brx {

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return AccountHomeDirectory();
}

std::string AccountHomeDirectory() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return "/";
}

}  // namespace brx
