#pragma once
// What the preview and the renaming ask of the disk, as one interface passed in the way the
// user interface is: the programs pass the real one (OsFileSystem), tests one that fails
// on request. Nothing here ever replaces an existing file.
#include <cstdint>
#include <string>

#include "platform/error.h"
#include "platform/file_operations.h"
#include "platform/file_probe.h"
#include "platform/filetime.h"
#include "platform/open_folder.h"

namespace brx {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Moves or renames; fails when anything exists at newPath.
    virtual OpResult MoveNoReplace(const std::string& oldPath, const std::string& newPath) = 0;
    // Copies into a new file; fails when anything exists at newPath.
    virtual OpResult CopyNoReplace(const std::string& oldPath, const std::string& newPath) = 0;
    // Moves one file to the recycle bin; trashedAt names where it stands there.
    virtual OpResult MoveToTrash(const std::string& path, std::string& trashedAt) = 0;
    virtual SetTimesResult SetTimes(const std::string& path, FILETIME created, FILETIME accessed,
                                    FILETIME written, bool setCreated) = 0;
    virtual OpResult SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // The same, never through a symbolic link that stands at path: undo and recovery, which
    // act on a journal's paths, use these.
    virtual SetTimesResult SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed,
                                            FILETIME written, bool setCreated);
    virtual OpResult SetAttributesNoFollow(const std::string& path, std::uint32_t attributes);

    virtual FileProbe Probe(const std::string& path) = 0;
    // False only when a regular file at path can be opened (for writing too when forWriting).
    virtual bool IsBusy(const std::string& path, bool forWriting) = 0;
    // True when something that is not a directory exists at path.
    virtual bool Exists(const std::string& path) = 0;
    // Which file path names (a final symlink not followed); unknown when nothing is there.
    virtual FileIdentity Identify(const std::string& path) = 0;
    // Whether files can be given names in the folder dir, and how long a name may be.
    virtual FolderState CheckFolder(const std::string& dir) = 0;
    // Many lookups and renames in one folder. A file system may answer them without walking
    // the folder's path each time; by default they go to Exists and MoveNoReplace.
    //
    // The names of everything but directories in dir, from one listing, to stand in for
    // Exists there; false when it cannot (see FolderNames::Load), and Exists is asked.
    virtual bool ListNames(const std::string& /*dir*/, FolderNames& /*names*/) { return false; }
    // MoveNoReplace of oldPath to newPath, both in folder, which the caller holds open.
    virtual OpResult MoveInFolder(const OpenFolder& /*folder*/, const std::string& oldPath,
                                  const std::string& newPath) {
        return MoveNoReplace(oldPath, newPath);
    }
};

}  // namespace brx
