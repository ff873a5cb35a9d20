/*
 * Forms file names and paths from a folder, a base name and an extension, and tests a path against
 * those parts without building it. The joining functions share two helpers that hold the rules for
 * dot and slash. HasPath spells the same rules out again, so a change to one side must be made in
 * the other.
 */
#include "filelist/brx_file.h"

namespace brx {

namespace {

// On Linux "name." and "name" are different files: no dot for an empty extension.
void AppendFileName(std::string& out, std::string_view baseName, std::string_view extension) {
    out += baseName;
    if (extension.empty()) return;
    out += '.';
    out += extension;
}

// The directory and the '/' after it, which the root already ends in.
void AssignFolder(std::string& out, std::string_view dir) {
    out.assign(dir);
    // An empty folder also becomes "/", which HasPath matches.
    if (out.empty() || out.back() != '/') out += '/';
}

}  // namespace

std::string JoinFileName(std::string_view baseName, std::string_view extension) {
    std::string name;
    name.reserve(baseName.size() + 1 + extension.size());
    AppendFileName(name, baseName, extension);
    return name;
}

std::string JoinPath(const std::string& dir, const std::string& fileName) {
    std::string path;
    path.reserve(dir.size() + 1 + fileName.size());
    AssignFolder(path, dir);
    path += fileName;
    return path;
}

// The views must not point into out, which is cleared before they are read.
void AssignFileName(std::string& out, std::string_view baseName, std::string_view extension) {
    out.clear();
    AppendFileName(out, baseName, extension);
}

void AssignPath(std::string& out, std::string_view dir, std::string_view baseName, std::string_view extension) {
    AssignFolder(out, dir);
    AppendFileName(out, baseName, extension);
}

namespace {

// Consumes prefix from text when text starts with it.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // substr stops at the end of text, so a text shorter than prefix compares unequal.
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

// Eats path from the front: for "/a", "b.c" and "txt", "/a/b.c.txt" shrinks to "/b.c.txt",
// "b.c.txt", ".txt" and "txt", which must equal the extension. Without an extension nothing may be
// left over, so "/a/b." does not match base name "b".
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
