#pragma once
// The folders the installer writes to, as the uninstaller knows them itself: the program
// folder and the desktop's folders of each scope an installation by this user may have had. A manifest
// only says which files to take away; a file is taken away only when it lies in one of these
// folders and still holds what the installer wrote there, so an edited manifest cannot name
// anything else.
#include <optional>
#include <string>
#include <vector>

#include "setup/toolbox/desktop_folders.h"
#include "setup/toolbox/manifest.h"

namespace brx::setup {

class InstalledPlaces {
public:
    InstalledPlaces(const std::string& programDir, const std::vector<DesktopFolders>& scopes);

    // Removes the file at path when it is one the installer wrote (below). A symbolic link,
    // a folder and a file changed since stay.
    void RemoveWritten(const std::string& path, const std::optional<WrittenContent>& content) const;
    // The real path of the program at path when it is, in one of the folders, a regular file
    // (not a link) holding content (for an item of an earlier installer, which recorded none,
    // any regular file), and it and its folder are closed to others; nothing otherwise.
    std::optional<std::string> WrittenProgram(const std::string& path,
                                              const std::optional<WrittenContent>& content) const;

private:
    // The real path of path's folder when it lies in one of the folders; nothing else.
    std::optional<std::string> FolderWithin(const std::string& path) const;

    std::vector<std::string> realFolders_;
};

}  // namespace brx::setup
