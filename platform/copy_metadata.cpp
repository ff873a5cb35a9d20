#include "platform/copy_metadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace brx {

namespace {

// Reads something of unknown size through a call that answers ERANGE when the buffer is
// too small and the needed size when asked with size 0. False with errno set on failure.
template <class Call>
bool ReadSized(std::vector<char>& buffer, Call call) {
    for (;;) {
        const ssize_t needed = call(nullptr, 0);
        if (needed < 0) return false;
        buffer.resize(static_cast<std::size_t>(needed));
        if (needed == 0) return true;
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // ERANGE: it grew in between, ask again
    }
}

std::string Because(int err) { return std::string(": ") + std::strerror(err); }

std::string KeepExtendedAttributes(int in, int out) {
    std::vector<char> names;
    if (!ReadSized(names, [&](char* b, std::size_t s) { return flistxattr(in, b, s); }))
        return errno == ENOTSUP ? "" : "Its extended attributes could not be read" + Because(errno);
    std::string failed;
    int lastError = 0;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        const std::string_view view(name);
        at += view.size() + 1;
        if (!view.starts_with("user.")) continue;  // other name spaces belong to the system
        const bool kept = ReadSized(value, [&](char* b, std::size_t s) { return fgetxattr(in, name, b, s); }) &&
                          fsetxattr(out, name, value.data(), value.size(), 0) == 0;
        if (kept) continue;
        if (errno == ENODATA) continue;  // removed from the source meanwhile
        lastError = errno;
        failed += (failed.empty() ? "" : ", ") + std::string(view);
    }
    if (failed.empty()) return {};
    return "Its extended attributes " + failed + " were not kept" + Because(lastError);
}

std::string KeepOwnerAndGroup(int out, const struct stat& source) {
    struct stat now {};
    if (fstat(out, &now) != 0) return "Its owner and group could not be kept" + Because(errno);
    if (now.st_uid == source.st_uid && now.st_gid == source.st_gid) return {};
    if (fchown(out, source.st_uid, source.st_gid) == 0) return {};
    const int err = errno;
    // Without the right to give files away, the group alone may still be one of ours.
    const bool groupKept = now.st_gid == source.st_gid || fchown(out, static_cast<uid_t>(-1), source.st_gid) == 0;
    const bool ownerKept = now.st_uid == source.st_uid;
    const char* what = ownerKept ? "Its group was" : groupKept ? "Its owner was" : "Its owner and group were";
    return what + std::string(" not kept") + Because(err);
}

}  // namespace

std::string KeepOwnerAndExtendedAttributes(int in, int out, const struct stat& source) {
    // Attributes first, while the new file is still ours to write to.
    std::string attributes = KeepExtendedAttributes(in, out);
    std::string owner = KeepOwnerAndGroup(out, source);
    if (attributes.empty() || owner.empty()) return attributes + owner;
    return attributes + "; " + owner;
}

}  // namespace brx
