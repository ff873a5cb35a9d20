#pragma once
// Swaps and chains inside one renaming run (a.txt -> b.txt while b.txt -> a.txt or -> c.txt
// is still to come): the file in a record's way that a later record of the same run moves
// away anyway is no conflict. It is set aside under a temporary name in its own directory,
// and its own record carries on from there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include "platform/file_system.h"

namespace brx {

// A file is set aside as "<its folder>/.brixtol-<pid>-<n>", pid the process of the run.
std::string SetAsidePrefix(std::uint64_t pid);
// True when the last part of path is such a name.
bool IsSetAsideName(std::string_view path);

class PendingMoves {
public:
    // Records are carried out in position order; transport as in the options set. Files
    // are set aside on fs.
    PendingMoves(const TBrxFiles& files, const TBrxPrevFiles& records, std::uint8_t transport, FileSystem& fs);

    // While the record at position current is carried out and path is in its way: when the
    // file at path is the current file of a later record that moves it away, moves that file
    // to a free temporary name and returns true. Only a file that exactly one record of the
    // run names is set aside. The records are indexed at the first call only. A path spelled
    // otherwise than the record's own ("dir/./a", a folder reached through a symbolic link)
    // is found by identity: the same file under the same name in the same folder. Another
    // hard link of the file is another name, and is not set aside.
    bool SetAside(const std::string& path, std::size_t current);

    // Where the file of the record at position stands now, when it was set aside.
    const std::string* AsideAt(std::size_t position) const;
    // The set-aside files of records after position: the renaming stopped before them.
    std::vector<std::size_t> AsideAfter(std::size_t position) const;
    // Whether a file is set aside for the record at position or a later one.
    bool AnyAsideFrom(std::size_t position) const;

private:
    void IndexMovers();
    // The mover whose own path names the same directory entry as path; end() if none.
    std::unordered_map<std::string, std::size_t>::iterator MoverOfSameEntry(const std::string& path);

    const TBrxFiles& files_;
    const TBrxPrevFiles& records_;
    std::uint8_t transport_;
    FileSystem& fs_;
    bool indexed_ = false;
    std::unordered_map<std::string, std::size_t> moverAt_;  // current path -> record position
    bool identitiesIndexed_ = false;
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> moverPathOf_;  // "" when several
    std::unordered_map<std::size_t, std::string> aside_;    // record position -> temporary path
    std::uint64_t nextTemporary_ = 0;
};

}  // namespace brx
