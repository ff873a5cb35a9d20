#include "platform/no_follow.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "base/path_split.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace brx {

namespace {

// The file at path itself, held by a descriptor that reaches nothing else whatever happens
// to the path meanwhile; fails for a symbolic link.
OpResult OpenItself(const std::string& path, const std::string& what, UniqueFd& fd) {
    fd.Reset(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.Get(), &st) != 0) return ErrnoResult(what, errno);
    if (S_ISLNK(st.st_mode)) return OpResult::Fail(what + ": a symbolic link stands there now");
    return OpResult::Ok();
}

// The path by which the open file itself is reached.
std::string DescriptorPath(const UniqueFd& fd) { return "/proc/self/fd/" + std::to_string(fd.Get()); }

// An error told of the descriptor's path, told of path instead.
OpResult TellPath(OpResult result, const std::string& via, const std::string& path) {
    for (std::string* text : {&result.error, &result.shortfall})
        for (std::size_t at; (at = text->find(via)) != std::string::npos;) text->replace(at, via.size(), path);
    return result;
}

}  // namespace

SetTimesResult SetFileTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                                    bool setCreated) {
    UniqueFd fd;
    SetTimesResult result;
    if (result.times = OpenItself(path, "set times of " + path, fd); !result.times) return result;
    const std::string via = DescriptorPath(fd);
    result = SetFileTimes(via, created, accessed, written, setCreated);
    result.times = TellPath(std::move(result.times), via, path);
    return result;
}

OpResult SetFileAttributesNoFollow(const std::string& path, std::uint32_t attributes) {
    UniqueFd fd;
    if (OpResult opened = OpenItself(path, "set attributes of " + path, fd); !opened) return opened;
    const std::string via = DescriptorPath(fd);
    return TellPath(SetFileAttributesOf(via, FileNameOf(path), attributes), via, path);
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace brx

namespace brx {

// A file system that only stands in for the disk (the tests') refuses a link it finds and
// otherwise sets as usual.
SetTimesResult FileSystem::SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed,
                                            FILETIME written, bool setCreated) {
    if (IsSymbolicLink(path)) return {OpResult::Fail("set times of " + path + ": a symbolic link stands there now")};
    return SetTimes(path, created, accessed, written, setCreated);
}

OpResult FileSystem::SetAttributesNoFollow(const std::string& path, std::uint32_t attributes) {
    if (IsSymbolicLink(path)) return OpResult::Fail("set attributes of " + path + ": a symbolic link stands there now");
    return SetAttributes(path, attributes);
}

}  // namespace brx
