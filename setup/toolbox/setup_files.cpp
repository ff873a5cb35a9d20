#include "setup/toolbox/setup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace brx::setup {

namespace {

// A temporary file beside path, open for writing; fd -1 and the reason on failure.
struct TempFile {
    int fd = -1;
    std::string name;
};

OpResult OpenTempBeside(const std::string& path, TempFile& temp) {
    std::error_code ec;
    std::filesystem::create_directories(ParentFolder(path), ec);
    if (ec) return OpResult::Fail("create folder " + ParentFolder(path) + ": " + ec.message());
    std::string pattern = ParentFolder(path) + "/.brxinst-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    temp.fd = mkostemp(name.data(), O_CLOEXEC);
    if (temp.fd < 0) return ErrnoResult("write " + path, errno);
    temp.name = name.data();
    return OpResult::Ok();
}

// Sets the mode, flushes and renames the finished temporary file into place.
OpResult Finish(TempFile& temp, const std::string& path, mode_t mode, OpResult written) {
    if (written && fchmod(temp.fd, mode) != 0) written = ErrnoResult("write " + path, errno);
    if (written && fsync(temp.fd) != 0) written = ErrnoResult("write " + path, errno);
    if (close(temp.fd) != 0 && written) written = ErrnoResult("write " + path, errno);
    if (written && rename(temp.name.c_str(), path.c_str()) != 0)
        written = ErrnoResult("write " + path, errno);
    if (!written) unlink(temp.name.c_str());
    return written;
}

OpResult WriteAll(int fd, const char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrnoResult("write " + path, errno);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return OpResult::Ok();
}

}  // namespace

OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    TempFile temp;
    if (OpResult opened = OpenTempBeside(path, temp); !opened) return opened;
    return Finish(temp, path, mode, WriteAll(temp.fd, bytes.data(), bytes.size(), path));
}

OpResult WriteFileAtomically(const std::string& path, std::istream& in, std::uint64_t size,
                             mode_t mode) {
    TempFile temp;
    if (OpResult opened = OpenTempBeside(path, temp); !opened) return opened;
    std::vector<char> buffer(1 << 20);
    OpResult written;
    while (written && size > 0) {
        const auto chunk = static_cast<std::streamsize>(std::min<std::uint64_t>(size, buffer.size()));
        in.read(buffer.data(), chunk);
        if (in.gcount() != chunk) {
            written = OpResult::Fail("write " + path + ": the package is shorter than its table says");
            break;
        }
        written = WriteAll(temp.fd, buffer.data(), static_cast<std::size_t>(chunk), path);
        size -= static_cast<std::uint64_t>(chunk);
    }
    return Finish(temp, path, mode, written);
}

OpResult RewriteSharedFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    const std::string target = ec ? path : real.string();
    struct stat st {};
    const mode_t mode = stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
    return WriteFileAtomically(target, bytes, mode);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string OwnProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "." : self.parent_path().string();
}

}  // namespace brx::setup
