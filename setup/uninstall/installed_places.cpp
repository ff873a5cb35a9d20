/*
 * Decides whether a path taken from a manifest may be acted on, then removes that file or gives
 * back its real path. The constructor resolves the installer's folders once. Each request then
 * passes FolderWithin, which resolves the path's own folder and looks for it in or below those,
 * and compares a digest of the entry with the recorded content. A request that fails any step ends
 * silently, with nothing removed or returned.
 */
#include "setup/uninstall/installed_places.h"

#include "platform/folder_operations.h"
#include "platform/held_folder.h"
#include "setup/toolbox/setup_files.h"

namespace brx::setup {

namespace {

bool IsWithin(const std::string& inner, const std::string& outer) {
    // The character after the prefix must be a slash: "/opt/brx" holds "/opt/brx/lib" but not
    // "/opt/brxtra". The root needs its own case, since its slash is already the prefix.
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                              (outer == "/" || inner[outer.size()] == '/'));
}

// An absolute path spelled plainly: no empty, "." or ".." component that could make it mean
// another place than its text says.
bool IsPlainPath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
    // "/a/b" yields "a" and "b" and ends with start at 5, past its size of 4; "/a//b" yields an
    // empty part at 3 and is turned down.
    for (std::size_t start = 1; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool Matches(const HeldFolder::FileDigest& digest, const std::optional<WrittenContent>& content) {
    return !content || (digest.size == content->size && digest.sha256 == content->sha256);
}

}  // namespace

InstalledPlaces::InstalledPlaces(const std::string& programDir, const std::vector<DesktopFolders>& scopes) {
    std::vector<std::string> folders{programDir};
    for (const DesktopFolders& f : scopes)
        folders.insert(folders.end(), {f.systemDir, f.applications, f.desktop, f.mimeDir, f.iconTheme, f.autostart,
                                       f.dolphinMenus, f.nautilusScripts, f.nemoActions});
    // A folder that does not resolve is left out. The root is dropped too, because IsWithin would
    // accept every absolute path under it.
    for (const std::string& folder : folders)
        if (const auto real = RealPath(folder); real && *real != "/") realFolders_.push_back(*real);
}

std::optional<std::string> InstalledPlaces::FolderWithin(const std::string& path) const {
    if (!IsPlainPath(path)) return std::nullopt;
    // Only the folder is resolved, so a link as the last name is still seen as a link by the
    // digest step.
    const std::optional<std::string> folder = RealPath(ParentFolder(path));
    if (!folder) return std::nullopt;
    for (const std::string& place : realFolders_)
        if (IsWithin(*folder, place)) return folder;
    return std::nullopt;
}

void InstalledPlaces::RemoveWritten(const std::string& path, const std::optional<WrittenContent>& content) const {
    const std::optional<std::string> folder = FolderWithin(path);
    if (!folder) return;
    const HeldFolder held = HeldFolder::WithoutLinks(*folder);
    const auto digest = held.DigestOf(NameOf(path));
    // The identity comes from the digest just compared, which ties the removal to that file and
    // not merely to its name.
    if (digest && Matches(*digest, content)) (void)held.RemoveEntry(NameOf(path), digest->identity);
}

std::optional<std::string> InstalledPlaces::WrittenProgram(const std::string& path,
                                                           const std::optional<WrittenContent>& content) const {
    const std::optional<std::string> folder = FolderWithin(path);
    if (!folder) return std::nullopt;
    // Run by the real path just checked, so a link on the way cannot lead elsewhere later.
    const auto digest = HeldFolder::WithoutLinks(*folder).DigestOf(NameOf(path));
    // Unlike a removal, this also demands closedToOthers, because the caller goes on to run the
    // file.
    if (!digest || !Matches(*digest, content) || !digest->closedToOthers) return std::nullopt;
    return *folder + "/" + NameOf(path);
}

}  // namespace brx::setup
