#pragma once
// A file system mounted for one test: a small disk image of exFAT through exfat-fuse (no
// RENAME_NOREPLACE, no hard links, no extended attributes, no access control lists) or of
// NTFS through ntfs-3g (no RENAME_NOREPLACE, hard links), or a ramfs (modes, but neither
// extended attributes nor access control lists). Mounting needs root; the images need the
// formatting tools and /dev/fuse, exFAT a free loop device too. Without them Mounted() is
// false and SkipReason() tells why.
#include <string>

#include "tests/support/temp_dir.h"

namespace brx::test {

class ImageMount {
public:
    enum class Kind { ExFat, Ntfs, Ramfs };
    explicit ImageMount(Kind kind);
    ~ImageMount();
    ImageMount(const ImageMount&) = delete;
    ImageMount& operator=(const ImageMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& SkipReason() const { return skipReason_; }
    // The mounted file system's root folder.
    const std::string& Path() const { return mountPoint_; }
    std::string File(const std::string& name) const { return mountPoint_ + "/" + name; }
    // Creates a file with the given bytes on the mounted file system; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    bool Mount(Kind kind);

    TempDir dir_;
    std::string image_, mountPoint_, loopDevice_, skipReason_;
    bool mounted_ = false;
};

const char* NameOf(ImageMount::Kind kind);

}  // namespace brx::test
