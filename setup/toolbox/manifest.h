#pragma once
// The installation manifest, kept in the program folder: what the installer wrote and where,
// so that the uninstaller removes exactly that and dirsweep can tell a program folder from any
// other folder. A text file: a heading line, then one item a line, its fields separated by tabs.
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx::setup {

inline constexpr const char* kManifestName = "brixtol-install.manifest";
inline constexpr const char* kManifestHeading = "Brixtol 7.0 installation manifest";

// Kinds of item: where each is removed again.
inline constexpr const char* kItemTarget = "target";      // the program folder
inline constexpr const char* kItemEntry = "entry";        // a file type or menu action file
inline constexpr const char* kItemDefault = "default";    // mimeapps.list, type, desktop id
inline constexpr const char* kItemThunar = "thunar";      // uca.xml, action id
inline constexpr const char* kItemShortcut = "shortcut";  // the menu or desktop entry
inline constexpr const char* kItemFile = "file";          // path, place (below)
inline constexpr const char* kItemDatabases = "databases";// applications, mime and icon folders

// The places of files: the program folder, dirsweep's folder, the icon theme.
inline constexpr const char* kPlaceProgram = "program";
inline constexpr const char* kPlaceSystem = "system";
inline constexpr const char* kPlaceIcon = "icon";

struct ManifestItem {
    std::string kind;
    std::vector<std::string> fields;
};

class Manifest {
public:
    explicit Manifest(std::string target = "");

    const std::string& Target() const { return target_; }
    // An item that is already there is not added again (a file serving two options).
    void Add(std::string kind, std::vector<std::string> fields);
    std::vector<ManifestItem> Items(const std::string& kind) const;

    std::string Text() const;
    // The manifest of a text, or nothing when it does not start with the heading.
    static std::optional<Manifest> Parse(const std::string& text);
    // Written atomically into the program folder; fails for a field holding a tab or line break.
    OpResult Save() const;

private:
    std::string target_;
    std::vector<ManifestItem> items_;
};

// The manifest of a program folder, read without following a symbolic link; nothing when the
// folder holds none or one written for another folder.
std::optional<Manifest> LoadManifest(const std::string& folder);

}  // namespace brx::setup
