#pragma once
// One spelling for each folder of a preview's new paths: "dir/./", "dir//" and a folder
// reached through a symbolic link name the folder "dir" too, and two new paths that differ
// only so are one path. The first spelling met of a folder stands for it; the folder's
// identity (device and inode) tells which spellings name it.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_probe.h"
#include "platform/file_system.h"

namespace brx {

class FolderSpellings {
public:
    explicit FolderSpellings(FileSystem& fs) : fs_(fs) {}

    // path with its folder spelled as the first spelling met of that folder: path itself in
    // the common case, else a view of a buffer that the next call reuses. A folder that
    // cannot be identified (missing, unreadable) keeps its spelling.
    std::string_view Of(std::string_view path) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string_view::npos) return path;
        // A list comes folder by folder: most paths have the folder, spelled as itself, of
        // the one before.
        if (lastSpelling_ && lastSpelling_->empty() && path.substr(0, slash == 0 ? 1 : slash) == lastDir_)
            return path;
        return Respelled(path, slash);
    }

private:
    std::string_view Respelled(std::string_view path, std::size_t slash);
    // The first spelling of the folder dir; empty when dir is it.
    const std::string& SpellingOf(std::string_view dir);
    // Records dir's folder; spelling becomes the first spelling met of it, if another.
    void Identify(const std::string& dir, std::string& spelling);

    FileSystem& fs_;
    std::unordered_map<std::string, std::string> spellingOf_;  // dir -> first spelling, "" for itself
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> first_;
    std::string lastDir_;
    const std::string* lastSpelling_ = nullptr;
    std::string respelled_;
};

}  // namespace brx
