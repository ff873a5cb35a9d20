#pragma once
// Refreshes the caches desktops keep of desktop entries, MIME types and icons, with the
// freedesktop.org tools where they are installed. A missing tool or folder is skipped.
#include <string>

namespace brx::setup {

void RefreshDesktopDatabases(const std::string& applications, const std::string& mimeDir,
                             const std::string& iconTheme);

}  // namespace brx::setup
