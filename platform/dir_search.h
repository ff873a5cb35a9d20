#pragma once
// Directory listing filtered by one of Brixtol's file masks (base/file_mask.h).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/error.h"

namespace brx {

struct DirEntry {
    std::string name;
    bool isDirectory = false;  // a real directory, not a symlink to one
    bool isRegular = false;    // a regular file (a symlink to one counts)
    std::uint32_t attributes = 0;  // as GetFileAttributes reports them (+ directory bit)
};

// Calls visit for every entry of dir (without "." and "..") whose name matches mask, in
// the order the file system lists them. visit returns false to stop early.
// withAttributes false skips the stat and xattr read per entry (attributes then holds only
// the directory bit): a plain listing then costs no more system calls than readdir itself,
// apart from symbolic links and file systems that give no entry types.
OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit, bool withAttributes = true);

}  // namespace brx
