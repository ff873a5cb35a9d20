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
    // The file managers' context-menu actions, written with brxtole's path put in, and only
    // for the options chosen (setup/install/menu_actions.h).
    DolphinMenu,     // a service menu
    NautilusScript,  // a script, named as its menu entry
    NemoAction,      // an action
    ThunarActions,   // <action> elements, merged into the user's uca.xml
};

struct PackagePart {
    const char* name;  // the file name it is written under
    PartPlace place;
    std::uint64_t size;
    unsigned mode;  // the permission bits
};

// The parts of the release this installer was built with.
const std::vector<PackagePart>& ReleaseParts();

// True for the parts that are context-menu actions rather than files copied as they are.
bool IsMenuAction(PartPlace place);

// "program", "system" or "icon": how the manifest records where a copied part went.
const char* PlaceName(PartPlace place);

// The full path a part is written to (for Thunar's actions, the file they are merged into);
// target ends with '/'.
std::string PartDestination(const PackagePart& part, const std::string& target,
                            const DesktopFolders& folders);

}  // namespace brx::setup
