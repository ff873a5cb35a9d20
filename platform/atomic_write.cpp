/*
 * Replaces a file by filling a temporary one in the same folder and renaming it over the target.
 * Both writers open the temporary file, fill it and hand the outcome, good or bad, to Finish,
 * which either renames or deletes it. RewriteSharedFile first settles the real target and its
 * mode, then goes the same way.
 */
#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "base/path_split.h"
#include "platform/folder_operations.h"
#include "platform/unique_fd.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// A temporary file beside path, open for writing.
struct TempFile {
    UniqueFd fd;
    std::string name;
};

OpResult OpenTempBeside(const std::string& path, TempFile& temp) {
    const PathSplit split = SplitAtLastSlash(path);
    const std::string folder = split.hasFolder ? std::string(split.folder) : ".";
    if (OpResult made = CreateFolders(folder); !made) return OpResult::Fail("create folder " + folder + ": " + made.error);
    std::string name = folder + "/.brxinst-XXXXXX";
    // Fills in the six X's of name in place. The file starts out accessible to its owner only;
    // Finish sets the final mode.
    temp.fd = UniqueFd(mkostemp(name.data(), O_CLOEXEC));
    if (!temp.fd) return ErrnoResult("write " + path, errno);
    temp.name = std::move(name);
    return OpResult::Ok();
}

// Sets the mode, flushes and renames the finished temporary file into place.
OpResult Finish(TempFile& temp, const std::string& path, unsigned mode, OpResult written) {
    // Each step runs only while written is good, so the first failure is the one reported. The
    // flush precedes the rename so that path never names data still unwritten after a crash.
    if (written && fchmod(temp.fd.Get(), static_cast<mode_t>(mode)) != 0) written = ErrnoResult("write " + path, errno);
    if (written && fsync(temp.fd.Get()) != 0) written = ErrnoResult("write " + path, errno);
    // Closes even after a failure, but an earlier error takes precedence.
    if (const int err = temp.fd.Close(); err != 0 && written) written = ErrnoResult("write " + path, err);
    if (written && rename(temp.name.c_str(), path.c_str()) != 0) written = ErrnoResult("write " + path, errno);
    if (!written) unlink(temp.name.c_str());
    return written;
}

}  // namespace

OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    TempFile temp;
    if (OpResult opened = OpenTempBeside(path, temp); !opened) return opened;
    return Finish(temp, path, mode, WriteAll(temp.fd.Get(), bytes, path));
}

OpResult WriteFileAtomically(const std::string& path, std::istream& in, std::uint64_t size, unsigned mode) {
    TempFile temp;
    if (OpResult opened = OpenTempBeside(path, temp); !opened) return opened;
    std::vector<char> buffer(1 << 20);
    OpResult written;
    while (written && size > 0) {
        // At most one buffer at a time: 2.5 MiB goes in chunks of 1, 1 and 0.5 MiB.
        const auto chunk = static_cast<std::streamsize>(std::min<std::uint64_t>(size, buffer.size()));
        in.read(buffer.data(), chunk);
        if (in.gcount() != chunk) {
            written = OpResult::Fail("write " + path + ": the package is shorter than its table says");
            break;
        }
        written = WriteAll(temp.fd.Get(), std::string_view(buffer.data(), static_cast<std::size_t>(chunk)), path);
        size -= static_cast<std::uint64_t>(chunk);
    }
    return Finish(temp, path, mode, written);
}

OpResult RewriteSharedFile(const std::string& path, std::string_view bytes) {
    // Renaming onto a symbolic link would replace the link itself, so it is resolved first.
    const std::string target = RealPath(path).value_or(path);
    struct stat st {};
    // The mask drops the file type bits: 0100600 becomes 0600.
    const unsigned mode = stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
    return WriteFileAtomically(target, bytes, mode);
}

}  // namespace brx
