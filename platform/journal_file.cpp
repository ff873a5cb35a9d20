/*
 * Writes, reads and compares the journal's files. JournalFile::Create makes and locks a new file,
 * Append and Sync work through that descriptor, and the lock lasts until it is closed;
 * JournalInUse tries the same lock from a second open to learn whether a writer is still there.
 * JournalReader checks the file on the descriptor it then reads from, within the size found at
 * opening. ReadAt serves both that reader and SameContent.
 */
#include "platform/journal_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "base/path_split.h"
#include "platform/home_directory.h"

namespace brx {

namespace {

// Climbs until something exists, then makes the missing folders on the way back down. EEXIST
// passes when a folder is there by then, so two processes making the same path at once both
// succeed.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (path != "/" && !path.empty() && !MakeFolders(std::string(FolderOf(path)))) return false;
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace

std::string JournalDirectory() {
    std::string state;
    // A relative XDG_STATE_HOME counts as unset; otherwise the journal's place would depend on the
    // working directory.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') {
        state = xdg;
    } else {
        const std::string home = HomeDirectory();
        state = (home == "/" ? "" : home) + "/.local/state";
    }
    const std::string folder = state + "/brixtol/journal";
    return MakeFolders(folder) ? folder : std::string();
}

std::optional<JournalFile> JournalFile::Create(const std::string& path, std::string& why) {
    // O_EXCL turns an existing name into an error, so an earlier journal is never continued by
    // accident.
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        why = ErrnoResult("create " + path, errno).error;
        return std::nullopt;
    }
    return JournalFile(std::move(fd), std::string(FolderOf(path)));
}

bool JournalFile::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered: if 60 of 100 go, the next turn offers the other
        // 40. After a failure, the bytes already taken stay in the file.
        const ssize_t n = write(fd_.Get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void JournalFile::Sync() {
    fdatasync(fd_.Get());
    if (folder_.empty()) return;
    // Flushing the file does not cover its name in the folder, so the folder is flushed as well.
    // Once is enough, as later appends leave the name alone.
    if (const UniqueFd folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folder) fsync(folder.Get());
    folder_.clear();
}

bool FolderTakesFiles(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

// An flock belongs to one open of the file, so this second open competes with the writer's lock
// even inside the same process. A lock gained here is let go when fd closes on return. A file that
// cannot be opened counts as not in use.
bool JournalInUse(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return false;
    return flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::string JournalFolderDistrust(const std::string& folder) {
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return ErrnoResult("examine the journal folder " + folder, errno).error;
    if (S_ISLNK(st.st_mode)) return "the journal folder " + folder + " is a symbolic link";
    if (!S_ISDIR(st.st_mode)) return "the journal folder " + folder + " is no folder";
    if (st.st_uid != geteuid()) return "the journal folder " + folder + " belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others can write in the journal folder " + folder;
    return {};
}

std::optional<JournalReader> JournalReader::Open(const std::string& path, std::string& why) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; S_ISREG then refuses
    // it.
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (!fd || fstat(fd.Get(), &st) != 0) {
        why = errno == ELOOP ? "it is a symbolic link" : ErrnoResult("open it", errno).error;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) why = "it is no regular file";
    else if (st.st_uid != geteuid()) why = "it belongs to another user";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) why = "others can write it";
    // why doubles as the verdict, so it must be empty on entry: text left from an earlier call
    // would refuse a good file.
    if (!why.empty()) return std::nullopt;
    return JournalReader(std::move(fd), static_cast<std::uint64_t>(st.st_size));
}

namespace {

// count bytes of fd from offset, all of them.
bool ReadAt(int fd, std::uint64_t offset, std::size_t count, std::string& bytes) {
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A zero before count is reached means the file ended early, which fails too; bytes is
        // complete only on true.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool JournalReader::Read(std::uint64_t offset, std::size_t count, std::string& bytes) const {
    // With a size of 100, offset 90 and count 50 give 10 bytes; offset 100 or beyond gives none
    // and still succeeds. Bytes appended after Open stay out of reach.
    if (offset >= size_) count = 0;
    else count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    return ReadAt(fd_.Get(), offset, count, bytes);
}

std::vector<std::string> FilesEndingIn(const std::string& folder, std::string_view suffix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        // The strict comparison leaves out a name that is nothing but the suffix.
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FilesBeginningWith(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir))
        if (std::string_view(entry->d_name).starts_with(prefix)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

bool SameContent(const std::string& a, const std::string& b) {
    const UniqueFd fa(open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    const UniqueFd fb(open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat sa {}, sb {};
    if (!fa || !fb || fstat(fa.Get(), &sa) != 0 || fstat(fb.Get(), &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    std::string da, db;
    constexpr std::size_t kBlock = 1 << 20;
    // Compares blocks of 1 MiB, so 2.5 MiB take three turns, the last of half a block. Two empty
    // files skip the loop and count as equal.
    for (std::size_t at = 0, size = static_cast<std::size_t>(sa.st_size); at < size; at += kBlock) {
        const std::size_t n = std::min(kBlock, size - at);
        if (!ReadAt(fa.Get(), at, n, da) || !ReadAt(fb.Get(), at, n, db) || da != db) return false;
    }
    return true;
}

std::optional<FileChange> ChangeOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    // The change time also moves on a rename or a change of mode, and programs cannot set it back
    // as they can the modification time.
    return FileChange{static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec,
                      static_cast<std::uint64_t>(st.st_size)};
}

FileIdentity FolderIdentity(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return {st.st_dev, st.st_ino};
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}


}  // namespace brx

namespace brx {

OpResult AppendAfter(const std::string& path, std::size_t keep, std::string_view bytes) {
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
    // The cut comes first because O_APPEND writes at the end of the file: with keep 120 of 150
    // bytes, the last 30 go and the new bytes start at 120. keep must not exceed the file's size,
    // as ftruncate would fill the gap with zero bytes.
    if (!fd || ftruncate(fd.Get(), static_cast<off_t>(keep)) != 0) return ErrnoResult("write " + path, errno);
    JournalFile file(std::move(fd));
    if (!file.Append(bytes)) return ErrnoResult("write " + path, errno);
    file.Sync();
    return OpResult::Ok();
}

}  // namespace brx
