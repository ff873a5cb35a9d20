/*
 * Small path and file helpers that replace failure with a usable default, "." for a folder and ""
 * for a text.
 */
#include "setup/toolbox/setup_files.h"

#include "platform/process.h"
#include "platform/whole_file.h"

namespace brx::setup {

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TextOrEmpty(const std::string& path) {
    std::string text;
    // Drops whatever a failed read may have left in text.
    if (!ReadWholeFile(path, text)) text.clear();
    return text;
}

std::string OwnProgramFolder() {
    const std::string self = ExecutablePath();
    return self.empty() ? "." : ParentFolder(self);
}

}  // namespace brx::setup
