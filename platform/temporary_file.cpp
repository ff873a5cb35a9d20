/*
 * Creates a uniquely named file on construction and unlinks it on destruction.
 */
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_operations.h"

namespace brx {

TemporaryFile::TemporaryFile(const std::string& stem, const std::string& suffix)
    : path_(TempDirectory() + "/" + stem + "XXXXXX" + suffix) {
    // mkostemps writes the chosen name into path_ itself, so Path() and unlink name the real file.
    fd_.Reset(mkostemps(path_.data(), static_cast<int>(suffix.size()), O_CLOEXEC));
    if (!fd_) errorNumber_ = errno;
}

TemporaryFile::~TemporaryFile() {
    if (fd_) unlink(path_.c_str());
}

}  // namespace brx
