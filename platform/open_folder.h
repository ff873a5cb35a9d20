#pragma once
// Folders held open or listed once, so that the many files of one folder are reached by
// name instead of by walking the folder's whole path for each of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_probe.h"
#include "platform/growing_bytes.h"
#include "platform/large_tables.h"

namespace brx {

// A folder held open (O_PATH: no read access needed), closed with the object.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& dir);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) { other.fd_ = -1; }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    OpenFolder& operator=(OpenFolder&&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }
    // AT_FDCWD when the folder could not be opened: paths must then be given in full.
    int Fd() const;
    // renameat2 with RENAME_NOREPLACE of two names in this folder; false (errno set) when it
    // did not happen, also when the folder is not open.
    bool RenameNoReplace(const char* oldName, const char* newName) const;
    // True when the folder lies on a network or user-space file system, where each call
    // waits on a round trip: there calls made side by side pay off even for short batches.
    // On a local disk they pay off only for threads with descriptor tables of their own
    // (their opens and closes wait on each other otherwise).
    bool IsRemote() const;

private:
    std::string path_;
    int fd_;
};

// The names of everything in one folder that is not a directory, from one listing: what
// FileExists would find there, looked up in memory; and where the listing can tell, which
// file each name is.
class FolderNames {
public:
    // False (and nothing loaded) when the folder cannot be listed, or when its file system
    // may match names regardless of letter case: a lookup by exact bytes could miss a file.
    bool Load(const std::string& dir);
    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    // Nothing when the name was not listed; else the identity IdentifyFile found for it at
    // the listing, unknown where the listing could not tell.
    std::optional<FileIdentity> Find(std::string_view name) const;
    // Asks for the memory Find(name) reads first: a caller with many names to look up has
    // them fetched side by side instead of waiting on each in turn.
    void Prefetch(std::string_view name) const;
    // Then, once that memory has come, asks for the listed name Find(name) compares first.
    void PrefetchListed(std::string_view name) const;
    std::size_t Count() const { return count_; }

    // Adds a listed name that is not a directory, before the table is built; false (and every
    // name dropped) when the names would outgrow what the table can hold. Load gathers its
    // names so, and so does a listing kept for it (platform/kept_listing.h).
    bool AppendListed(std::string_view name, std::uint64_t inode);

private:
    // A tag of the name's hash beside its offset: most misses are told without reading a name.
    struct Slot {
        std::uint32_t offsetPlusOne = 0;  // into names_, 0 empty
        std::uint32_t tag = 0;
    };
    // The names of the folder open as dirFd, appended; false (none kept) when it cannot be read.
    bool ReadNames(int dirFd);
    // The slots of the names appended.
    void BuildTable();
    void Insert(std::uint32_t offset, std::size_t hash);

    // Each name, a '\0' (no name holds one), then its inode as the listing gave it, in as few
    // bytes as it needs.
    GrowingBytes names_;
    std::vector<Slot, LargeTableAllocator<Slot>> slots_;  // a power of two
    std::size_t count_ = 0;
    // The folder's device, when every listed inode is the one a stat of the name reports:
    // on the file systems that list non-directories so, with nothing mounted on a name.
    std::optional<std::uint64_t> device_;
};

}  // namespace brx
