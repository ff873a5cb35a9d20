#include "setup/install/package.h"

#include "setup/toolbox/manifest.h"

namespace brx::setup {

const char* PlaceName(PartPlace place) {
    switch (place) {
    case PartPlace::Program: return kPlaceProgram;
    case PartPlace::System: return kPlaceSystem;
    case PartPlace::AppIcon:
    case PartPlace::TypeIcon: break;
    }
    return kPlaceIcon;
}

std::string PartDestination(const PackagePart& part, const std::string& target,
                            const DesktopFolders& folders) {
    switch (part.place) {
    case PartPlace::Program: return target + part.name;
    case PartPlace::System: return folders.systemDir + "/" + part.name;
    case PartPlace::AppIcon: return folders.iconTheme + "/scalable/apps/" + part.name;
    case PartPlace::TypeIcon: break;
    }
    return folders.iconTheme + "/scalable/mimetypes/" + part.name;
}

}  // namespace brx::setup
