#pragma once
// The file system itself, through the platform's file functions.
#include "platform/file_system.h"

namespace brx {

class OsFileSystem final : public FileSystem {
public:
    // The one every program passes in; it holds no state.
    static OsFileSystem& Instance();

    OpResult MoveNoReplace(const std::string& oldPath, const std::string& newPath) override;
    OpResult CopyNoReplace(const std::string& oldPath, const std::string& newPath) override;
    // On success trashedAt is for the place the file went to; the caller supplies the string.
    OpResult MoveToTrash(const std::string& path, std::string& trashedAt) override;
    SetTimesResult SetTimes(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                            bool setCreated) override;
    OpResult SetAttributes(const std::string& path, std::uint32_t attributes) override;
    // Overridden because the base version looks for a link and then sets by path, two steps
    // between which the path can change.
    SetTimesResult SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                                    bool setCreated) override;
    OpResult SetAttributesNoFollow(const std::string& path, std::uint32_t attributes) override;
    FileProbe Probe(const std::string& path) override;
    bool IsBusy(const std::string& path, bool forWriting) override;
    bool Exists(const std::string& path) override;
    FileIdentity Identify(const std::string& path) override;
    FolderState CheckFolder(const std::string& dir) override;
    // False means that names cannot answer for the folder, not that the folder is empty.
    bool ListNames(const std::string& dir, FolderNames& names) override;
    OpResult MoveInFolder(const OpenFolder& folder, const std::string& oldPath, const std::string& newPath) override;
};

}  // namespace brx
