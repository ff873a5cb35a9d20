#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "base/path_split.h"
#include "platform/file_operations.h"
#include "platform/home_directory.h"
#include "platform/xdg_dirs.h"
#include "platform/unique_fd.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// Where one file goes: the trash folder and the Path= value of its .trashinfo.
struct TrashTarget {
    std::string trashDir;
    std::string infoPath;
};

std::string HomeTrash() {
    const std::string home = HomeDirectory();
    return XdgBaseDir("XDG_DATA_HOME", (home == "/" ? "" : home) + "/.local/share") + "/Trash";
}

// The device of path, or of its nearest existing ancestor (the home trash may not exist yet).
std::optional<dev_t> DeviceOf(std::string path) {
    for (;;) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) return st.st_dev;
        if (path == "/" || path.empty()) return std::nullopt;
        path = std::string(FolderOf(path));
    }
}

// Creates a folder (and its missing parents) with mode 0700; true when it is a folder now.
bool MakeDirectories(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (path != "/" && !MakeDirectories(std::string(FolderOf(path)))) return false;
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// A per-user trash under a mount point must be our own real folder, never a link planted there.
bool IsOwnFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

bool UsableUserTrash(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsOwnFolder(path);
}

// The top folder of the file system that holds dir (a real, absolute folder path).
std::string MountTopOf(const std::string& dir, dev_t device) {
    std::string top = dir;
    while (top != "/") {
        const std::string parent(FolderOf(top));
        struct stat st {};
        if (stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
        top = parent;
    }
    return top;
}

// The trash of a file on another file system than the home trash: $top/.Trash/$uid when
// $top/.Trash is a real sticky folder, else $top/.Trash-$uid.
std::optional<std::string> TopdirTrash(const std::string& top) {
    const std::string base = top == "/" ? "" : top;
    const std::string uid = std::to_string(getuid());
    struct stat st {};
    const std::string shared = base + "/.Trash";
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        UsableUserTrash(shared + "/" + uid))
        return shared + "/" + uid;
    const std::string own = base + "/.Trash-" + uid;
    if (UsableUserTrash(own)) return own;
    return std::nullopt;
}

// Percent-encodes a path for Path=: unreserved characters and '/' stay, all others become %XX.
std::string EncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                          c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' ||
                          c == '(' || c == ')';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string DeletionDateNow() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

constexpr std::string_view kInfoSuffix = ".trashinfo";

// The name of the n-th try for a trash entry of name: the name itself, then name.2,
// name.3 ... An entry's .trashinfo must fit NAME_MAX as well, so a long name is cut
// (on a character boundary, keeping a short extension) to leave room for that suffix;
// the full original name is in the info file's Path=.
std::string TrashEntryName(const std::string& name, int n) {
    const std::string number = n == 1 ? "" : "." + std::to_string(n);
    const std::size_t room = NAME_MAX - kInfoSuffix.size() - number.size();
    if (name.size() <= room) return name + number;
    const auto dot = name.rfind('.');
    const std::string extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 16 ? name.substr(dot) : "";
    std::size_t cut = room - extension.size();
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
    return name.substr(0, cut) + extension + number;
}

// Finds the trash for the file at absolutePath (on device), or fails with the reason.
std::optional<TrashTarget> ChooseTrash(const std::string& absolutePath, const std::string& realParent,
                                       dev_t device, std::string& why) {
    const std::string home = HomeTrash();
    if (!home.empty() && DeviceOf(home) == device) {
        if (!MakeDirectories(home)) {
            why = "cannot create the trash folder " + home;
            return std::nullopt;
        }
        return TrashTarget{home, absolutePath};
    }
    const std::string top = MountTopOf(realParent, device);
    const auto trash = TopdirTrash(top);
    if (!trash) {
        why = "no usable trash folder on the file system of " + absolutePath;
        return std::nullopt;
    }
    const std::string relative = top == "/" ? absolutePath.substr(1) : absolutePath.substr(top.size() + 1);
    return TrashTarget{*trash, relative};
}

}  // namespace

OpResult MoveToTrash(const std::string& path, std::string* trashedAt) {
    const PathSplit split = SplitAtLastSlash(path);
    const std::string name(split.name);
    if (name.empty() || name == "." || name == "..") return OpResult::Fail("cannot move " + path + " to the trash");
    const std::string parent = split.hasFolder ? std::string(split.folder) : std::string(".");

    // The folder is resolved, the name itself is not: a symlink goes to the trash, not its target.
    char resolved[PATH_MAX];
    if (!realpath(parent.c_str(), resolved)) return ErrnoResult("move to trash " + path, errno);
    const std::string realParent = resolved;
    const std::string absolutePath = (realParent == "/" ? "" : realParent) + "/" + name;
    struct stat st {};
    if (lstat(absolutePath.c_str(), &st) != 0) return ErrnoResult("move to trash " + path, errno);

    std::string why;
    const auto target = ChooseTrash(absolutePath, realParent, st.st_dev, why);
    if (!target) return OpResult::Fail("move to trash " + path + ": " + why);
    const std::string filesDir = target->trashDir + "/files";
    const std::string infoDir = target->trashDir + "/info";
    if (!MakeDirectories(filesDir) || !MakeDirectories(infoDir))
        return OpResult::Fail("move to trash " + path + ": cannot create the folders of " + target->trashDir);

    const std::string info =
        "[Trash Info]\nPath=" + EncodePath(target->infoPath) + "\nDeletionDate=" + DeletionDateNow() + "\n";
    // Each name is claimed by creating its .trashinfo exclusively; then the file follows.
    for (int n = 1; n <= 100000; ++n) {
        const std::string trashName = TrashEntryName(name, n);
        const std::string infoPath = infoDir + "/" + trashName + std::string(kInfoSuffix);
        UniqueFd fd(open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd) {
            if (errno == EEXIST) continue;
            return ErrnoResult("move to trash " + path + ": create " + infoPath, errno);
        }
        const OpResult written = WriteAll(fd.Get(), info, infoPath);
        const int closeErr = fd.Close();
        if (!written || closeErr != 0) {
            unlink(infoPath.c_str());
            return ErrnoResult("move to trash " + path + ": write " + infoPath,
                               written ? closeErr : written.errorNumber);
        }
        const std::string trashedPath = filesDir + "/" + trashName;
        const OpResult moved = RenameNoReplace(absolutePath, trashedPath);
        if (moved) {
            if (trashedAt) *trashedAt = trashedPath;
            return moved;
        }
        unlink(infoPath.c_str());
        // A leftover in files/ without its .trashinfo holds this name: try the next one.
        struct stat taken {};
        if (lstat(trashedPath.c_str(), &taken) != 0)
            return OpResult::Fail("move to trash " + path + ": " + moved.error);
    }
    return OpResult::Fail("move to trash " + path + ": no free name in " + filesDir);
}

bool IsTrashFilesFolder(const std::string& folder) {
    const PathSplit files = SplitAtLastSlash(folder);
    if (files.name != "files" || !files.hasFolder) return false;
    if (files.folder == HomeTrash()) return true;
    const std::string uid = std::to_string(getuid());
    const PathSplit trash = SplitAtLastSlash(files.folder);
    if (trash.name == ".Trash-" + uid) return true;
    return trash.name == uid && SplitAtLastSlash(trash.folder).name == ".Trash";
}

std::string TrashInfoOf(const std::string& trashedAt) {
    const PathSplit split = SplitAtLastSlash(trashedAt);
    return std::string(FolderOf(split.folder)) + "/info/" + std::string(split.name) + std::string(kInfoSuffix);
}

}  // namespace brx
