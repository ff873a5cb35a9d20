/*
 * Maps a part's place to what an installation needs to know: whether it is a menu action, its word
 * in the manifest and its full path.
 */
#include "setup/install/package.h"

#include "setup/toolbox/manifest.h"

namespace brx::setup {

bool IsMenuAction(PartPlace place) {
    return place == PartPlace::DolphinMenu || place == PartPlace::NautilusScript ||
           place == PartPlace::NemoAction || place == PartPlace::ThunarActions;
}

const char* PlaceName(PartPlace place) {
    switch (place) {
    case PartPlace::Program: return kPlaceProgram;
    case PartPlace::System: return kPlaceSystem;
    // Both icon places end here, but so would the menu actions, so the word is meaningful only for
    // parts that IsMenuAction rejects.
    default: return kPlaceIcon;
    }
}

std::string PartDestination(const PackagePart& part, const std::string& target,
                            const DesktopFolders& folders) {
    switch (part.place) {
    case PartPlace::Program: return target + part.name;
    case PartPlace::System: return folders.systemDir + "/" + part.name;
    case PartPlace::AppIcon: return folders.iconTheme + "/scalable/apps/" + part.name;
    case PartPlace::TypeIcon: return folders.iconTheme + "/scalable/mimetypes/" + part.name;
    case PartPlace::DolphinMenu: return folders.dolphinMenus + "/" + part.name;
    case PartPlace::NautilusScript: return folders.nautilusScripts + "/" + part.name;
    case PartPlace::NemoAction: return folders.nemoActions + "/" + part.name;
    // Thunar's actions share one file, so the part's name plays no role in the path.
    case PartPlace::ThunarActions: break;
    }
    return folders.thunarActions;
}

}  // namespace brx::setup
