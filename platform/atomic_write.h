#pragma once
// Writing whole files so that an interrupted run never leaves a torn one: every file goes in
// under a temporary name in its own folder, is flushed and then renamed into place.
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/unique_fd.h"

namespace brx {

// One such file: written piece by piece, then committed; one never committed is removed with
// the object. The temporary file is open to the owner only until Commit gives it its mode.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the file that is to replace path with the permission bits mode; its folders are
    // created as needed.
    OpResult Open(const std::string& path, unsigned mode);
    // Starts a document the user named (a list file, an options set), its folder not created:
    // a symbolic link is followed, an existing file keeps its permission bits and a new one
    // gets those a newly created file gets (0666 less the umask); where this process may, the
    // file also keeps its owner and group. Something there that is no
    // regular file (a device, a pipe) is written into as it is, never replaced.
    OpResult OpenDocument(const std::string& path);
    OpResult Write(std::string_view bytes);
    // Gives it its permission bits, flushes it and renames it into place.
    OpResult Commit();

private:
    OpResult Start(const std::string& path, unsigned mode);

    std::string path_, temp_;  // temp_ empty: written in place
    unsigned mode_ = 0644;
    int owner_ = -1, group_ = -1;  // of the file replaced; -1: as created
    UniqueFd fd_;
};

// Writes bytes to path (its folders created as needed) with the given permission bits.
OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Replaces the text of a file that other programs share (mimeapps.list, uca.xml): a symbolic
// link is followed, so a linked file is changed where it lives, and an existing file keeps
// its permission bits.
OpResult RewriteSharedFile(const std::string& path, std::string_view bytes);

// Saves a document whole or not at all (AtomicFile::OpenDocument).
OpResult SaveDocument(const std::string& path, std::string_view bytes);

}  // namespace brx
