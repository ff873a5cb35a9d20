#include "platform/mounts_in_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace brx {

namespace {

// A mount point as /proc/self/mountinfo writes it: space, tab, newline and backslash are
// written as three octal digits after a backslash.
std::string Unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

}  // namespace

bool MaybeHoldsMountPoint(int dirFd) {
    struct statx folder {};
    if (statx(dirFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &folder) != 0 ||
        (folder.stx_mask & STATX_MNT_ID) == 0)
        return true;
    std::ifstream mounts("/proc/self/mountinfo");
    if (!mounts) return true;
    // Each line: mount id, parent id, device, root, mount point, ... A mount on a name in the
    // folder has the folder's mount as its parent; only those are looked at more closely.
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::uint64_t id = 0, parent = 0;
        std::string device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) return true;
        if (parent != folder.stx_mnt_id) continue;
        point = Unescaped(point);
        const std::size_t slash = point.rfind('/');
        if (slash == std::string::npos) return true;
        struct stat above {};
        // The folder the mount point lies in: where it cannot be examined, it may be this one.
        if (stat(slash == 0 ? "/" : point.substr(0, slash).c_str(), &above) != 0) return true;
        if (above.st_ino == folder.stx_ino && makedev(folder.stx_dev_major, folder.stx_dev_minor) == above.st_dev)
            return true;
    }
    return !mounts.eof();  // a read that failed before the end
}

}  // namespace brx
