#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <compare>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/ascii_case.h"
#include "base/file_mask.h"
#include "platform/dos_attrib.h"
#include "platform/file_attributes.h"

namespace brx {

namespace {

// The first 16 bytes of a name, upper-cased, as two big-endian numbers, and zeros past its end.
// Heads in order are names in ListsBefore order (no name holds a NUL), so most comparisons of a
// big folder's sort are two comparisons of numbers held in the sorted element itself.
struct SortHead {
    std::uint64_t high = 0, low = 0;
    auto operator<=>(const SortHead&) const = default;
};

SortHead HeadOf(std::string_view name) {
    SortHead head;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte = i < name.size() ? static_cast<unsigned char>(AsciiUpper(name[i])) : 0;
        std::uint64_t& half = i < 8 ? head.high : head.low;
        half = (half << 8) | byte;
    }
    return head;
}

}  // namespace

bool ListsBefore(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // compares as unsigned bytes, like memcmp
}

OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit, bool withAttributes) {
    std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
    if (!stream) return ErrnoResult("open folder " + dir, errno);
    const int dirFd = dirfd(stream.get());

    // The matching names first, back to back in one buffer, then sorted once.
    struct Listed {
        SortHead head;
        std::size_t offset;
        std::uint32_t length;
        unsigned char type;
    };
    std::string names;
    std::vector<Listed> listed;
    std::string name;
    int readError = 0;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(stream.get());
        if (!e) {
            readError = errno;
            break;
        }
        const char* raw = e->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))) continue;
        name = raw;
        if (!MatchesMask(name, mask)) continue;
        listed.push_back({HeadOf(name), names.size(), static_cast<std::uint32_t>(name.size()), e->d_type});
        names += name;
    }
    const auto nameOf = [&names](const Listed& l) { return std::string_view(names).substr(l.offset, l.length); };
    std::sort(listed.begin(), listed.end(), [&](const Listed& a, const Listed& b) {
        if (a.head != b.head) return a.head < b.head;
        return ListsBefore(nameOf(a), nameOf(b));
    });

    std::string path = dir == "/" ? "/" : dir + "/";
    const std::size_t dirLength = path.size();
    DirEntry entry;
    for (const Listed& l : listed) {
        entry.name = nameOf(l);
        const char* cName = entry.name.c_str();
        unsigned char type = l.type;
        struct stat st {};
        bool haveTarget = false;  // st describes what the name leads to (links followed)
        if (type == DT_UNKNOWN) {
            if (fstatat(dirFd, cName, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            type = IFTODT(st.st_mode);
            haveTarget = type != DT_LNK;
        }
        if (type == DT_LNK) haveTarget = fstatat(dirFd, cName, &st, 0) == 0;
        entry.isDirectory = type == DT_DIR;
        entry.isRegular = type == DT_REG || (type == DT_LNK && haveTarget && S_ISREG(st.st_mode));
        entry.attributes = entry.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0;
        if (withAttributes) {
            if (!haveTarget && type != DT_LNK) haveTarget = fstatat(dirFd, cName, &st, 0) == 0;
            if (haveTarget) {
                path.resize(dirLength);
                path += entry.name;
                entry.attributes = AttributesFromMode(st.st_mode, entry.name, ReadDosAttrib(path));
            }
        }
        if (!visit(entry)) return OpResult::Ok();
    }
    if (readError != 0) return ErrnoResult("read folder " + dir, readError);
    return OpResult::Ok();
}

}  // namespace brx
