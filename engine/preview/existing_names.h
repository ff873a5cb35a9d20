#pragma once
// The preview's test "is something other than a folder at this path?", answered from one
// listing of a folder once many new names are looked up in it, instead of by one system call
// per name. The renaming itself never replaces a file, so a file that appears after the
// listing is still caught there.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/open_folder.h"

namespace brx {

class ExistingNames {
public:
    // Below this many lookups in one folder its listing costs more than it saves.
    static constexpr std::size_t kListFrom = 64;

    explicit ExistingNames(FileSystem& fs) : fs_(fs) {}

    // What fs.Exists(path) says (path: a folder, a '/', a name without '/').
    bool Exists(const std::string& path);
    // Whether something that is not a directory is at path and is not the file own (another
    // spelling of its path, a hard link of it): what fs.Exists(path) and fs.Identify(path)
    // say together. The listing's inode tells another file apart; a name it shows as own is
    // asked again, since only that answer lets a file through.
    bool InTheWay(const std::string& path, const FileIdentity& own);
    // Tells that a lookup of path follows soon (the records of a preview are composed a stretch
    // ahead of their lookups): a folder so announced to be looked in often enough is listed at
    // once, before its first lookup instead of after as many lookups as pay for the listing.
    void Expect(std::string_view path, std::size_t lookups = 1);
    // Asks for the memory a lookup of path soon after reads, where the listing of the last
    // folder looked in answers it; changes nothing the lookups see.
    // first: the slot the lookup reads; else, once that has come, the listed name it compares.
    void Prefetch(std::string_view path, bool first = true) const;

private:
    struct Folder {
        std::size_t lookups = 0, expected = 0;
        bool tried = false;   // the listing was made or failed: not tried again
        bool listed = false;  // names holds the listing; else each lookup asks fs
        std::unique_ptr<FolderNames> names;
    };
    Folder& FolderOf(std::string_view dir);
    // Lists the folder lastDir_ names (folder) once either count has come to what pays.
    void ListOnceItPays(Folder& folder);
    // The listing of path's folder, once it pays to make one; else nothing.
    const FolderNames* ListingFor(const std::string& path, std::size_t slash);

    FileSystem& fs_;
    std::unordered_map<std::string, Folder> folders_;
    std::string lastDir_;
    Folder* last_ = nullptr;
};

}  // namespace brx
