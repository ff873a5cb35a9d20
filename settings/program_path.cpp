#include <unistd.h>

#include <climits>

#include "settings/stored_settings.h"

#include "base/path_split.h"

namespace brx {

std::string AppPathOf(const std::string& programFile) {
    // The folder with its final '/': everything before the name.
    const PathSplit split = SplitAtLastSlash(programFile);
    return split.hasFolder ? programFile.substr(0, programFile.size() - split.name.size()) : std::string("./");
}

std::string ProgramAppPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "./";
    return AppPathOf(std::string(buf, static_cast<std::size_t>(n)));
}

}  // namespace brx
