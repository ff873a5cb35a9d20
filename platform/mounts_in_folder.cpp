#include "platform/mounts_in_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/mount_field.h"
#include "platform/unique_fd.h"

namespace brx {

namespace {

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

// The folders that hold a mount point, for the mounts whose parent is one mount: found once
// for each parent mount that is asked about while the table stands.
struct HoldingFolders {
    std::vector<FolderId> folders;
    bool unknown = false;  // some folder could not be examined: it may be any
};

// The mount table of this process, read once and again only when the kernel says it changed
// (poll on the open table reports a change as POLLPRI) or the process entered another mount
// namespace. A run over a thousand folders on a machine with thousands of mounts asks once
// per folder; reading and parsing the whole table each time cost most of such a run.
class MountTable {
public:
    bool MaybeHoldsMountPoint(std::uint64_t mountId, FolderId folder) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Current()) return true;
        const auto points = pointsByParent_.find(mountId);
        if (points == pointsByParent_.end()) return false;
        auto holding = holdingByParent_.find(mountId);
        if (holding == holdingByParent_.end())
            holding = holdingByParent_.emplace(mountId, HoldingFoldersOf(points->second)).first;
        if (holding->second.unknown) return true;
        for (const FolderId& f : holding->second.folders)
            if (f == folder) return true;
        return false;
    }

private:
    // True when the table read is the mount table of now; reads it again where it is not.
    bool Current() {
        struct stat ns {};
        if (stat("/proc/self/ns/mnt", &ns) != 0) ns.st_ino = 0;
        if (!fd_ || ns.st_ino != namespace_) {
            fd_ = UniqueFd(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
            namespace_ = ns.st_ino;
            return fd_ && Read();
        }
        pollfd changed{fd_.Get(), POLLPRI, 0};
        if (poll(&changed, 1, 0) < 0) return false;
        if (changed.revents & (POLLPRI | POLLERR)) return Read();
        return whole_;
    }

    bool Read() {
        pointsByParent_.clear();
        holdingByParent_.clear();
        whole_ = false;
        std::string text;
        char buffer[65536];
        if (lseek(fd_.Get(), 0, SEEK_SET) != 0) return false;
        for (ssize_t got; (got = read(fd_.Get(), buffer, sizeof buffer)) != 0;) {
            if (got < 0) return false;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // Each line: mount id, parent id, device, root, mount point, ...
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::uint64_t id = 0, parent = 0;
            std::string device, root, point;
            if (!(fields >> id >> parent >> device >> root >> point)) return false;
            pointsByParent_[parent].push_back(UnescapedMountField(point));
        }
        whole_ = true;
        return true;
    }

    static HoldingFolders HoldingFoldersOf(const std::vector<std::string>& points) {
        HoldingFolders holding;
        for (const std::string& point : points) {
            const std::size_t slash = point.rfind('/');
            struct stat above {};
            // The folder the mount point lies in: where it cannot be examined, it may be any.
            if (slash == std::string::npos || stat(slash == 0 ? "/" : point.substr(0, slash).c_str(), &above) != 0) {
                holding.unknown = true;
                break;
            }
            holding.folders.push_back({above.st_dev, above.st_ino});
        }
        return holding;
    }

    std::mutex mutex_;
    UniqueFd fd_;
    ino_t namespace_ = 0;
    bool whole_ = false;
    std::unordered_map<std::uint64_t, std::vector<std::string>> pointsByParent_;
    std::unordered_map<std::uint64_t, HoldingFolders> holdingByParent_;
};

}  // namespace

bool MaybeHoldsMountPoint(int dirFd) {
    struct statx folder {};
    if (statx(dirFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &folder) != 0 ||
        (folder.stx_mask & STATX_MNT_ID) == 0)
        return true;
    static MountTable table;
    return table.MaybeHoldsMountPoint(folder.stx_mnt_id,
                                      {makedev(folder.stx_dev_major, folder.stx_dev_minor), folder.stx_ino});
}

}  // namespace brx
