#include <unistd.h>

#include <climits>

#include "settings/stored_settings.h"

namespace brx {

std::string AppPathOf(const std::string& programFile) {
    std::size_t slash = programFile.rfind('/');
    return slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
}

std::string ProgramAppPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "./";
    return AppPathOf(std::string(buf, static_cast<std::size_t>(n)));
}

}  // namespace brx
