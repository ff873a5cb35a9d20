#pragma once
// A temporary file of the program's own, for handing text to another program.
#include <string>

#include "platform/unique_fd.h"

namespace brx {

// Creates a new file "<TempDirectory()>/<stem>XXXXXX<suffix>", the X's chosen so that no
// existing file is met, readable and writable by the user only, and holds it open for
// writing (close-on-exec). The file is removed when its owner goes.
class TemporaryFile {
public:
    TemporaryFile(const std::string& stem, const std::string& suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when the file could not be created; ErrorNumber() then says why.
    explicit operator bool() const noexcept { return static_cast<bool>(fd_); }
    int ErrorNumber() const noexcept { return errorNumber_; }
    const std::string& Path() const noexcept { return path_; }
    int Fd() const noexcept { return fd_.Get(); }

private:
    std::string path_;
    UniqueFd fd_;
    int errorNumber_ = 0;
};

}  // namespace brx
