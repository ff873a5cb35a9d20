#include "platform/process.h"
#include "settings/stored_settings.h"

#include "base/path_split.h"

namespace brx {

std::string AppPathOf(const std::string& programFile) {
    // The folder with its final '/': everything before the name.
    const PathSplit split = SplitAtLastSlash(programFile);
    return split.hasFolder ? programFile.substr(0, programFile.size() - split.name.size()) : std::string("./");
}

std::string ProgramAppPath() {
    const std::string program = ExecutablePath();
    return program.empty() ? std::string("./") : AppPathOf(program);
}

}  // namespace brx
