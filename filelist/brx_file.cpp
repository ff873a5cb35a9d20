#include "filelist/brx_file.h"

namespace brx {

std::string JoinFileName(std::string_view baseName, std::string_view extension) {
    // On Linux "name." and "name" are different files: no dot for an empty extension.
    if (extension.empty()) return std::string(baseName);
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

namespace {

// Consumes prefix from text when text starts with it.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

bool HasPath(std::string_view dir, std::string_view baseName, std::string_view extension, std::string_view path) {
    if (!TakePrefix(path, dir)) return false;
    if ((dir.empty() || dir.back() != '/') && !TakePrefix(path, "/")) return false;
    if (!TakePrefix(path, baseName)) return false;
    if (extension.empty()) return path.empty();
    return TakePrefix(path, ".") && path == extension;
}

std::string TBrxFile::FileName() const { return JoinFileName(BaseName, Extension); }

std::string TBrxFile::FullPath() const { return JoinPath(Dir, FileName()); }

}  // namespace brx
