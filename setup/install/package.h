#pragma once
// The data package "BrxInst.bxp": the plain concatenation of a release's files, without
// header, names or padding. The build makes the package and the table of its parts together.
#include <cstdint>
#include <string>
#include <vector>

#include "setup/toolbox/desktop_folders.h"

namespace brx::setup {

inline constexpr const char* kPackageName = "BrxInst.bxp";

// Where a part is written.
enum class PartPlace {
    Program,   // the program folder
    System,    // the folder of dirsweep (~/.local/bin or /usr/local/bin)
    AppIcon,   // the icon theme's scalable/apps
    TypeIcon,  // the icon theme's scalable/mimetypes
};

struct PackagePart {
    const char* name;  // the file name it is written under
    PartPlace place;
    std::uint64_t size;
    unsigned mode;  // the permission bits
};

// The parts of the release this installer was built with.
const std::vector<PackagePart>& ReleaseParts();

// "program", "system" or "icon": how the manifest records where a part went.
const char* PlaceName(PartPlace place);

// The full path a part is written to; target ends with '/'.
std::string PartDestination(const PackagePart& part, const std::string& target,
                            const DesktopFolders& folders);

}  // namespace brx::setup
