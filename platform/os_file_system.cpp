/*
 * Passes each FileSystem call on to the platform function that does the work and hands its result
 * back unchanged. MoveInFolder alone takes two steps: a rename by name within an open folder, then
 * an ordinary move by full path if that did not happen.
 */
#include "platform/os_file_system.h"

#include "platform/file_attributes.h"
#include "platform/no_follow.h"
#include "platform/trash.h"

namespace brx {

OsFileSystem& OsFileSystem::Instance() {
    // Built at the first call, and only once even when several threads make that call together.
    static OsFileSystem instance;
    return instance;
}

OpResult OsFileSystem::MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
    return MoveFileNoReplace(oldPath, newPath);
}

OpResult OsFileSystem::CopyNoReplace(const std::string& oldPath, const std::string& newPath) {
    return CopyFileNoReplace(oldPath, newPath);
}

OpResult OsFileSystem::MoveToTrash(const std::string& path, std::string& trashedAt) {
    // The member's own name hides the free function here, so without brx:: the call would look
    // only at the members; CheckFolder below needs it for the same reason.
    return brx::MoveToTrash(path, &trashedAt);
}

SetTimesResult OsFileSystem::SetTimes(const std::string& path, FILETIME created, FILETIME accessed,
                                      FILETIME written, bool setCreated) {
    return SetFileTimes(path, created, accessed, written, setCreated);
}

OpResult OsFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributes(path, attributes);
}

SetTimesResult OsFileSystem::SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed,
                                              FILETIME written, bool setCreated) {
    // Replaces the base class's check of the path followed by a separate set: the file is opened
    // first and then set through its descriptor, so a link put at the path in between is not
    // followed.
    return SetFileTimesNoFollow(path, created, accessed, written, setCreated);
}

OpResult OsFileSystem::SetAttributesNoFollow(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesNoFollow(path, attributes);
}

FileProbe OsFileSystem::Probe(const std::string& path) { return ProbeFile(path); }

bool OsFileSystem::IsBusy(const std::string& path, bool forWriting) { return IsFileBusy(path, forWriting); }

bool OsFileSystem::Exists(const std::string& path) { return FileExists(path); }

FileIdentity OsFileSystem::Identify(const std::string& path) { return IdentifyFile(path); }

FolderState OsFileSystem::CheckFolder(const std::string& dir) { return brx::CheckFolder(dir); }

bool OsFileSystem::ListNames(const std::string& dir, FolderNames& names) { return names.Load(dir); }

// Both paths must lie directly in folder, since only their last names reach the first rename. With
// /a/x and /a/y it renames x to y relative to the open folder.
OpResult OsFileSystem::MoveInFolder(const OpenFolder& folder, const std::string& oldPath, const std::string& newPath) {
    // The names are the ends of the paths: nothing to copy.
    const auto nameOf = [](const std::string& path) { return path.c_str() + (path.rfind('/') + 1); };
    if (folder.RenameNoReplace(nameOf(oldPath), nameOf(newPath))) return OpResult::Ok();
    // Not done: by the paths again, for the fallbacks and the full error of a move.
    return MoveFileNoReplace(oldPath, newPath);
}

}  // namespace brx
