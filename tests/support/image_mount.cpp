/*
 * Mounts a fresh file system in a temporary folder by running the system's own tools, and takes it
 * down on destruction. The constructor calls Mount once; a step that fails stores its reason and
 * returns false, so the object exists either way. mounted_ and loopDevice_ tell the destructor
 * what there is to undo. Run starts the tools without a shell, so paths need no quoting.
 */
#include "tests/support/image_mount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace brx::test {

namespace {

// 32 MiB (33,554,432 bytes), set with ftruncate, so the image starts as a hole and not as written
// zeros.
constexpr off_t kImageSize = 32 << 20;

// Runs a program (searched in PATH and the system folders) with its output discarded, or
// with its first line of output in firstLine; true when it ended with 0.
bool Run(const std::vector<std::string>& argv, std::string* firstLine = nullptr) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        // Without firstLine the output goes to /dev/null and the pipe closes on exec. A mount
        // helper that stays in the background thus cannot hold the pipe open and keep the parent
        // reading.
        dup2(firstLine ? out[1] : null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        setenv("PATH", "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", 1);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent's own write end must go first, or read would never see the end of the output.
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // A failed fork is handled only here, after both pipe ends are closed; the read loop has then
    // ended at once.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    if (firstLine) *firstLine = text.substr(0, text.find('\n'));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

const char* NameOf(ImageMount::Kind kind) {
    switch (kind) {
        case ImageMount::Kind::ExFat: return "exFAT";
        case ImageMount::Kind::Ntfs: return "NTFS";
        default: return "ramfs";
    }
}

ImageMount::ImageMount(Kind kind) : image_(dir_.file("disk.img")), mountPoint_(dir_.mkdir("mnt")) {
    mounted_ = Mount(kind);
}

bool ImageMount::Mount(Kind kind) {
    // The comma expression stores the reason and then yields false; the same form is used for each
    // failure below.
    if (geteuid() != 0) return skipReason_ = "mounting needs root", false;
    if (kind != Kind::Ramfs && access("/dev/fuse", R_OK | W_OK) != 0) return skipReason_ = "no /dev/fuse", false;
    if (kind != Kind::Ramfs) {
        const int fd = open(image_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const bool made = fd >= 0 && ftruncate(fd, kImageSize) == 0;
        if (fd >= 0) close(fd);
        if (!made) return skipReason_ = "cannot make a disk image", false;
    }
    if (kind == Kind::Ntfs) {
        // -F is needed because the image is a regular file and not a block device.
        if (!Run({"mkntfs", "-F", "-f", "-q", image_})) return skipReason_ = "mkntfs is missing or failed", false;
        if (!Run({"ntfs-3g", image_, mountPoint_})) return skipReason_ = "ntfs-3g is missing or failed", false;
        return true;
    }
    if (kind == Kind::Ramfs) {
        if (!Run({"mount", "-t", "ramfs", "brixtol-test", mountPoint_})) return skipReason_ = "no ramfs", false;
        return true;
    }
    if (!Run({"mkfs.exfat", image_})) return skipReason_ = "mkfs.exfat (exfatprogs) is missing or failed", false;
    // exfat-fuse run by root wants a block device.
    if (!Run({"losetup", "--find", "--show", image_}, &loopDevice_) || loopDevice_.empty()) {
        // Cleared so that the destructor does not try to detach a device that was not attached.
        loopDevice_.clear();
        return skipReason_ = "no free loop device", false;
    }
    // If this fails, loopDevice_ stays set and the destructor still detaches it.
    if (!Run({"mount.exfat-fuse", loopDevice_, mountPoint_})) return skipReason_ = "exfat-fuse is missing or failed", false;
    return true;
}

// Unmounts before detaching the loop device below it; a busy mount is detached lazily. The
// temporary folder is a member, so it goes only after this body has run.
ImageMount::~ImageMount() {
    if (mounted_ && !Run({"umount", mountPoint_})) Run({"umount", "-l", mountPoint_});
    if (!loopDevice_.empty()) Run({"losetup", "-d", loopDevice_});
}

std::string ImageMount::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace brx::test
