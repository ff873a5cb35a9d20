/*
 * Writes the bytes to a uniquely named temporary beside the target and renames it into place once
 * writing and closing have succeeded; otherwise the target stays as it was.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace brx {

OpResult ReplaceFileContents(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ErrnoResult("create " + temp, errno);
    OpResult result;
    for (std::size_t written = 0; result && written < bytes.size();) {
        // A write may take only part of the bytes, so the next one continues after those already
        // written.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            result = ErrnoResult("write " + temp, errno);
        else
            written += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0 && result) result = ErrnoResult("close " + temp, errno);
    if (result && rename(temp.c_str(), path.c_str()) != 0) result = ErrnoResult("rename " + temp, errno);
    if (!result) unlink(temp.c_str());
    return result;
}

}  // namespace brx
