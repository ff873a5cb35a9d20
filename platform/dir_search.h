#pragma once
// Directory listing filtered by one of Brixtol's file masks (base/file_mask.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/natural_order.h"
#include "platform/error.h"

namespace brx {

// The order of a listing: by the bytes of the names with their ASCII letters upper-cased,
// then by the names' own bytes. So a folder lists as a case-insensitive file system lists
// it (IMG_0002 before IMG_0013, "b" before "C"), whatever order the disk keeps.
bool ListsBefore(std::string_view a, std::string_view b);
// The same with the numbers in the names by their value (base/natural_order.h).
bool ListsNaturallyBefore(std::string_view a, std::string_view b);

struct DirEntry {
    std::string name;
    bool isDirectory = false;  // a real directory, not a symlink to one
    bool isRegular = false;    // a regular file (a symlink to one counts)
    std::uint32_t attributes = 0;  // as GetFileAttributes reports them (+ directory bit)
    // How many names of the folder matched the mask: the most entries this listing visits.
    std::size_t listingSize = 0;
};

// Calls visit for every entry of dir (without "." and "..") whose name matches mask, in
// ListsBefore order (ListsNaturallyBefore with NameOrder::Natural): the folder is read whole
// and sorted once. visit returns false to stop early.
// withAttributes false skips the stat and xattr read per entry (attributes then holds only
// the directory bit): a plain listing then costs no more system calls than reading the folder,
// apart from symbolic links and file systems that give no entry types.
OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit, bool withAttributes = true,
                       NameOrder order = NameOrder::Bytes);

}  // namespace brx
