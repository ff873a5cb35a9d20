#pragma once
// The installation manifest, kept in the program folder: what the installer wrote and where,
// so that the uninstaller removes exactly that and dirsweep can tell a program folder from any
// other folder. A text file: a heading line, then one item a line, its fields separated by tabs.
// Every file the installer wrote whole (entry, shortcut, file) carries its size and SHA-256
// last, so that only a file still holding what was written is removed; manifests of earlier
// installers lack the two.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx::setup {

inline constexpr const char* kManifestName = "brixtol-install.manifest";
inline constexpr const char* kManifestHeading = "Brixtol 7.0 installation manifest";

// Kinds of item: where each is removed again.
inline constexpr const char* kItemTarget = "target";      // the program folder
inline constexpr const char* kItemEntry = "entry";        // a file type or menu action file: path, size, sha256
inline constexpr const char* kItemDefault = "default";    // mimeapps.list, type, desktop id
inline constexpr const char* kItemThunar = "thunar";      // uca.xml, action id
inline constexpr const char* kItemShortcut = "shortcut";  // the menu or desktop entry: path, size, sha256
inline constexpr const char* kItemFile = "file";          // path, place (below), size, sha256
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

// What the manifest records of a file written whole: its size and SHA-256.
struct WrittenContent {
    std::uint64_t size = 0;
    std::string sha256;
};
// The two last fields of an entry, shortcut or file item that carries them (from index first).
std::optional<WrittenContent> ContentOf(const ManifestItem& item, std::size_t first);
std::vector<std::string> ContentFields(const WrittenContent& content);

// The manifest of a program folder, read without following a symbolic link, and only when
// it and its folder are closed to others (platform/trusted_file.h); nothing when the folder
// holds none, one written for another folder, or one that others could have written.
std::optional<Manifest> LoadManifest(const std::string& folder);
// The same for the folder already open as folderFd, whose real path is folder.
std::optional<Manifest> LoadManifest(int folderFd, const std::string& folder);

}  // namespace brx::setup
