#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "base/file_mask.h"
#include "platform/dos_attrib.h"
#include "platform/file_attributes.h"

namespace brx {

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
