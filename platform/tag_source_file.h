#pragma once
// A file opened for the tag readers: only a regular file is opened, never waiting on a FIFO
// or a device, and the libraries reach that very file (not whatever its path names a moment
// later) through the descriptor's own path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/unique_fd.h"

namespace brx {

class TagSourceFile {
public:
    // Opens path read-only; on failure the object is closed and reason says why ("it is a
    // FIFO, not a file", "Permission denied", ...).
    TagSourceFile(const std::string& path, std::string& reason);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    std::uint64_t Size() const { return size_; }
    // A path that opens the same file while this object is open (on this thread: each pool
    // helper has descriptors of its own, and the name is that of the calling thread's).
    const std::string& LibraryPath() const { return libraryPath_; }
    // Up to size bytes from offset into buffer; the count read, 0 at the end, -1 on an error.
    long long ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

private:
    UniqueFd fd_;
    std::uint64_t size_ = 0;
    std::string libraryPath_;
};

}  // namespace brx
