#pragma once
// The files of the renaming journal: where they live, one append-only journal per run that
// is locked while its run goes on, and the facts of a file the journal checks before it
// undoes anything.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/file_probe.h"
#include "platform/unique_fd.h"

namespace brx {

// $XDG_STATE_HOME/brixtol/journal (default ~/.local/state/brixtol/journal), created with
// mode 0700 when missing; "" when it cannot be created.
std::string JournalDirectory();

// One run's journal, open for appending and locked (flock) until it is closed, so another
// program never takes a run that is going on for one that was killed.
class JournalFile {
public:
    // Creates path, which must not exist yet.
    static std::optional<JournalFile> Create(const std::string& path, std::string& why);

    // Appends bytes with one write; false when they could not all be written.
    bool Append(std::string_view bytes);
    // Flushes what was appended to the disk; the first time also the journal's entry in its
    // folder, so that a journal that was flushed is found after a power cut.
    void Sync();

    explicit JournalFile(UniqueFd fd, std::string folder = {}) : fd_(std::move(fd)), folder_(std::move(folder)) {}

private:
    UniqueFd fd_;
    std::string folder_;  // to be flushed at the first Sync; empty once it is
};

// True when files can be made in folder.
bool FolderTakesFiles(const std::string& folder);

// Why the journal folder is not to be trusted, "" when it is: journals are read and written
// only in a real folder (no symbolic link) of this user that nobody else can write, as a
// journal tells what to move where.
std::string JournalFolderDistrust(const std::string& folder);

// A journal open for reading: a regular file of this user that nobody else can write
// (refused otherwise, with why), never reached through a symbolic link.
class JournalReader {
public:
    static std::optional<JournalReader> Open(const std::string& path, std::string& why);
    std::uint64_t Size() const { return size_; }
    // count bytes from offset (fewer at the end of the file); false when they cannot be read.
    bool Read(std::uint64_t offset, std::size_t count, std::string& bytes) const;

private:
    JournalReader(UniqueFd fd, std::uint64_t size) : fd_(std::move(fd)), size_(size) {}
    UniqueFd fd_;
    std::uint64_t size_ = 0;
};

// True when a running program holds the journal at path (its run goes on).
bool JournalInUse(const std::string& path);

// The names in folder that end in suffix, sorted.
std::vector<std::string> FilesEndingIn(const std::string& folder, std::string_view suffix);
// The names in folder that begin with prefix.
std::vector<std::string> FilesBeginningWith(const std::string& folder, std::string_view prefix);

// True when the regular files at a and b hold the same bytes.
bool SameContent(const std::string& a, const std::string& b);

// The change time of the file at path (final links not followed) in nanoseconds since 1970,
// and its size; nullopt when nothing is there.
struct FileChange {
    std::int64_t changedNs = 0;
    std::uint64_t size = 0;
};
std::optional<FileChange> ChangeOf(const std::string& path);

// The device and inode of the folder at path (links on the way followed); unknown when
// there is none.
FileIdentity FolderIdentity(const std::string& path);

// The clock, in nanoseconds since 1970.
std::int64_t NowNs();

}  // namespace brx

namespace brx {

// Cuts the file at path to its first keep bytes (a last line torn by a kill), then appends bytes.
OpResult AppendAfter(const std::string& path, std::size_t keep, std::string_view bytes);

}  // namespace brx
