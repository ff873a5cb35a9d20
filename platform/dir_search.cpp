#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/dos_attrib.h"
#include "platform/file_attributes.h"

namespace brx {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' and '?' matching with backtracking to the last '*' only: O(name * mask) at worst,
// never exponential, however many stars the mask holds.
bool GlobMatch(std::string_view name, std::string_view mask) {
    std::size_t i = 0, j = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (i < name.size()) {
        if (j < mask.size() && mask[j] == '*') {
            star = j++;
            resume = i;
        } else if (j < mask.size() && (mask[j] == '?' || LowerAscii(mask[j]) == LowerAscii(name[i]))) {
            ++i;
            ++j;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < mask.size() && mask[j] == '*') ++j;
    return j == mask.size();
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
    const std::string_view m(mask);
    const bool hasDot = name.find('.') != std::string::npos;
    if (m.size() >= 2 && m.substr(m.size() - 2) == ".*")
        return GlobMatch(name, m) || (!hasDot && GlobMatch(name, m.substr(0, m.size() - 2)));
    if (!m.empty() && m.back() == '.') {
        // Only names without an extension: no dot at all, or a dot as the last byte.
        if (!hasDot) return GlobMatch(name, m.substr(0, m.size() - 1));
        return name.back() == '.' && GlobMatch(name, m);
    }
    return GlobMatch(name, m);
}

OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit, bool withAttributes) {
    std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
    if (!stream) return ErrnoResult("open folder " + dir, errno);
    const int dirFd = dirfd(stream.get());
    std::string path = dir == "/" ? "/" : dir + "/";
    const std::size_t dirLength = path.size();
    DirEntry entry;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(stream.get());
        if (!e) break;
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        entry.name = name;
        if (!MatchesMask(entry.name, mask)) continue;

        unsigned char type = e->d_type;
        struct stat st {};
        bool haveTarget = false;  // st describes what the name leads to (links followed)
        if (type == DT_UNKNOWN) {
            if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            type = IFTODT(st.st_mode);
            haveTarget = type != DT_LNK;
        }
        if (type == DT_LNK) haveTarget = fstatat(dirFd, name, &st, 0) == 0;
        entry.isDirectory = type == DT_DIR;
        entry.isRegular = type == DT_REG || (type == DT_LNK && haveTarget && S_ISREG(st.st_mode));
        entry.attributes = entry.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0;
        if (withAttributes) {
            if (!haveTarget && type != DT_LNK) haveTarget = fstatat(dirFd, name, &st, 0) == 0;
            if (haveTarget) {
                path.resize(dirLength);
                path += entry.name;
                entry.attributes = AttributesFromMode(st.st_mode, entry.name, ReadDosAttrib(path));
            }
        }
        if (!visit(entry)) return OpResult::Ok();
    }
    if (errno != 0) return ErrnoResult("read folder " + dir, errno);
    return OpResult::Ok();
}

}  // namespace brx
