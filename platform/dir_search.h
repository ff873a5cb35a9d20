#pragma once
// Directory listing with Brixtol's file masks: '*' any run, '?' one byte, ASCII letters
// match regardless of case, "*.*" matches every name, a mask ending in '.' matches names
// without an extension.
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
OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit);

}  // namespace brx
