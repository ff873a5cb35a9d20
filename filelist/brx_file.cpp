#include "filelist/brx_file.h"

namespace brx {

std::string JoinFileName(const std::string& baseName, const std::string& extension) {
    // On Linux "name." and "name" are different files: no dot for an empty extension.
    if (extension.empty()) return baseName;
    std::string name;
    name.reserve(baseName.size() + 1 + extension.size());
    name += baseName;
    name += '.';
    name += extension;
    return name;
}

std::string JoinPath(const std::string& dir, const std::string& fileName) {
    std::string path;
    path.reserve(dir.size() + 1 + fileName.size());
    path += dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += fileName;
    return path;
}

std::string TBrxFile::FileName() const { return JoinFileName(BaseName, Extension); }

std::string TBrxFile::FullPath() const { return JoinPath(Dir, FileName()); }

}  // namespace brx
