#pragma once
// Directory listing with Brixtol's file masks: '*' any run, '?' one byte, ASCII letters
// match regardless of case, "*.*" matches every name, a mask ending in '.' matches names
// without an extension. As in the classic rule, a final ".*" also matches the end of a name
// without a dot ("pic*.*" takes "picture"), which is how "*.*" comes to match every name.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/error.h"

namespace brx {

bool MatchesMask(const std::string& name, const std::string& mask);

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
