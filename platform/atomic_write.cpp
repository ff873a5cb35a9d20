#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_split.h"
#include "platform/folder_operations.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// The folder a path's temporary file goes to: "." for a name without a folder.
std::string FolderToWriteIn(const std::string& path) {
    const PathSplit split = SplitAtLastSlash(path);
    return split.hasFolder ? std::string(split.folder) : ".";
}

// The permission bits a file created in folder now gets (0666 less the umask, or as the
// folder's default ACL says): an unnamed file shows them, as the umask cannot be read without
// changing it, which other threads would see. Where the file system has no unnamed files,
// the owner's rights only.
unsigned NewFileMode(const std::string& folder) {
    const UniqueFd probe(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    struct stat st {};
    if (!probe || fstat(probe.Get(), &st) != 0) return 0600;
    return st.st_mode & 0777;
}

}  // namespace

AtomicFile::~AtomicFile() {
    if (fd_ && !temp_.empty()) unlink(temp_.c_str());
}

OpResult AtomicFile::Start(const std::string& path, unsigned mode) {
    std::string name = FolderToWriteIn(path) + "/.brxinst-XXXXXX";
    fd_ = UniqueFd(mkostemp(name.data(), O_CLOEXEC));
    if (!fd_) return ErrnoResult("write " + path, errno);
    path_ = path;
    temp_ = std::move(name);
    mode_ = mode;
    return OpResult::Ok();
}

OpResult AtomicFile::Open(const std::string& path, unsigned mode) {
    const std::string folder = FolderToWriteIn(path);
    if (OpResult made = CreateFolders(folder); !made) return OpResult::Fail("create folder " + folder + ": " + made.error);
    return Start(path, mode);
}

OpResult AtomicFile::OpenDocument(const std::string& path) {
    const std::string target = RealPath(path).value_or(path);
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return Start(target, NewFileMode(FolderToWriteIn(target)));
    if (S_ISREG(st.st_mode)) {
        owner_ = static_cast<int>(st.st_uid);
        group_ = static_cast<int>(st.st_gid);
        return Start(target, st.st_mode & 07777);
    }
    fd_ = UniqueFd(open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd_) return ErrnoResult("write " + path, errno);
    path_ = path;
    return OpResult::Ok();
}

OpResult AtomicFile::Write(std::string_view bytes) {
    if (!fd_) return OpResult::Fail("write " + path_ + ": not open");
    return WriteAll(fd_.Get(), bytes, path_);
}

OpResult AtomicFile::Commit() {
    if (!fd_) return OpResult::Fail("write " + path_ + ": not open");
    if (temp_.empty()) {
        const int err = fd_.Close();
        return err ? ErrnoResult("write " + path_, err) : OpResult::Ok();
    }
    OpResult written;
    // Before the mode: a change of owner clears the set-id bits.
    if (owner_ >= 0) (void)fchown(fd_.Get(), static_cast<uid_t>(owner_), static_cast<gid_t>(group_));
    if (fchmod(fd_.Get(), static_cast<mode_t>(mode_)) != 0 || fsync(fd_.Get()) != 0) written = ErrnoResult("write " + path_, errno);
    if (const int err = fd_.Close(); err != 0 && written) written = ErrnoResult("write " + path_, err);
    if (written && rename(temp_.c_str(), path_.c_str()) != 0) written = ErrnoResult("write " + path_, errno);
    if (!written) unlink(temp_.c_str());
    return written;
}

namespace {

OpResult WriteWhole(AtomicFile& file, OpResult opened, std::string_view bytes) {
    if (opened) opened = file.Write(bytes);
    return opened ? file.Commit() : opened;
}

}  // namespace

OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    AtomicFile file;
    return WriteWhole(file, file.Open(path, mode), bytes);
}

OpResult RewriteSharedFile(const std::string& path, std::string_view bytes) {
    // Renaming onto a symbolic link would replace the link itself, so it is resolved first.
    const std::string target = RealPath(path).value_or(path);
    struct stat st {};
    // The mask drops the file type bits: 0100600 becomes 0600.
    const unsigned mode = stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
    return WriteFileAtomically(target, bytes, mode);
}

OpResult SaveDocument(const std::string& path, std::string_view bytes) {
    AtomicFile file;
    return WriteWhole(file, file.OpenDocument(path), bytes);
}

}  // namespace brx
