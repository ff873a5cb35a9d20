/*
 * Wraps open, read and write so that short transfers and EINTR are handled in one place and
 * failures come back as an OpResult with the errno. The path readers open a descriptor, held by a
 * UniqueFd that closes it on every return, and pass it to ReadAll, which does the reading and
 * enforces the size limit.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace brx {

UniqueFd OpenForReading(const std::string& path, int& errorNumber) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // errno is taken right after the open, before another call can change it.
    errorNumber = fd ? 0 : errno;
    return fd;
}

OpResult ReadAll(int fd, std::string& bytes, const std::string& what, std::size_t maxBytes) {
    bytes.clear();
    // A regular file too large is refused at once; one that grows while it is read, below.
    if (struct stat st {}; fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                           static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return ErrnoResult("read " + what, EFBIG);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            // bytes never grows past maxBytes, so this subtraction cannot wrap, whereas adding got
            // to the size could overflow at the default limit. With maxBytes 100000 and 65536
            // bytes held, 34464 more fit and a read of 40000 is refused.
            if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
                bytes.clear();
                bytes.shrink_to_fit();
                return ErrnoResult("read " + what, EFBIG);
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return OpResult::Ok();
        } else if (errno != EINTR) {
            // What was read before the error stays in bytes, so callers must go by the result.
            return ErrnoResult("read " + what, errno);
        }
    }
}

// The string gets its full length first and is filled in place. If the file ends after 4 of 10
// bytes, the call fails and bytes still has length 10, its last six bytes zero.
OpResult ReadExactly(int fd, std::string& bytes, std::size_t count, const std::string& what) {
    bytes.resize(count);
    for (std::size_t done = 0; done < count;) {
        const ssize_t got = ::read(fd, bytes.data() + done, count - done);
        if (got > 0)
            done += static_cast<std::size_t>(got);
        else if (got == 0)
            return ErrnoResult("read " + what, ENODATA);
        else if (errno != EINTR)
            return ErrnoResult("read " + what, errno);
    }
    return OpResult::Ok();
}

OpResult ReadStandardInput(std::string& bytes) { return ReadAll(STDIN_FILENO, bytes, "standard input"); }

OpResult ReadWholeFile(const std::string& path, std::string& bytes) {
    int err = 0;
    const UniqueFd fd = OpenForReading(path, err);
    if (!fd) return ErrnoResult("open " + path, err);
    return ReadAll(fd.Get(), bytes, path);
}

OpResult ReadRegularFile(const std::string& path, std::string& bytes) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return ErrnoResult("open " + path, errno);
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) return ErrnoResult("open " + path, errno);
    // Checked on the descriptor, after an open that neither follows a final link nor waits for a
    // FIFO's writer.
    if (!S_ISREG(st.st_mode)) return OpResult::Fail("open " + path + ": not a regular file");
    return ReadAll(fd.Get(), bytes, path);
}

OpResult WriteAll(int fd, std::string_view bytes, const std::string& what) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // Nothing was written by an interrupted call, so the same remainder is tried again.
            if (errno == EINTR) continue;
            return ErrnoResult("write " + what, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return OpResult::Ok();
}

}  // namespace brx
