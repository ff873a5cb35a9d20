#include "platform/tag_source_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brx {

namespace {

const char* KindText(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

// Without /proc (a bare container) the libraries open the path itself, checked just before.
bool HaveOwnDescriptorPaths() {
    static const bool have = ::access("/proc/thread-self/fd", X_OK) == 0;
    return have;
}

}  // namespace

TagSourceFile::TagSourceFile(const std::string& path, std::string& reason) {
    // O_NONBLOCK: a FIFO put where the file was must not keep the reader waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return;
    }
    UniqueFd owned(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = KindText(st.st_mode);
        return;
    }
    // Reads of a regular file wait for the disk alone; blocking reads are what the libraries expect.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(st.st_size);
    libraryPath_ = HaveOwnDescriptorPaths() ? "/proc/thread-self/fd/" + std::to_string(fd) : path;
    fd_ = std::move(owned);
}

long long TagSourceFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    while (true) {
        const ssize_t got = ::pread(fd_.Get(), buffer, size, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno != EINTR) return -1;
    }
}

}  // namespace brx
