/*
 * Stands in front of the real file system so that a test can make the nth call of an operation
 * fail, or run code of its own just before it. The methods first pass through Enter, which counts
 * the call and looks up what is planned for that number. A planned failure returns at once and
 * leaves the disk untouched; otherwise the real file system does the work.
 */
#include "tests/support/faulty_file_system.h"

#include "platform/os_file_system.h"

namespace brx::test {

namespace {

FileSystem& Real() { return OsFileSystem::Instance(); }

}  // namespace

// Calls are numbered from 1 for each operation. The action runs before the failure is looked up,
// so it can still plan a failure for this very call. 0 means no failure.
int FaultyFileSystem::Enter(Op op) {
    const int n = ++calls_[op];
    if (const auto action = actions_.find({op, n}); action != actions_.end()) action->second();
    const auto failure = failures_.find({op, n});
    return failure == failures_.end() ? 0 : failure->second;
}

OpResult FaultyFileSystem::MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (const int err = Enter(Op::Move)) return ErrnoResult("move " + oldPath + " to " + newPath, err);
    return Real().MoveNoReplace(oldPath, newPath);
}

OpResult FaultyFileSystem::MoveInFolder(const OpenFolder& folder, const std::string& oldPath,
                                        const std::string& newPath) {
    // Shares its count with MoveNoReplace: after one move by path, the first move in a folder is
    // number 2.
    if (const int err = Enter(Op::Move)) return ErrnoResult("move " + oldPath + " to " + newPath, err);
    // Counts only the moves passed on to the real file system, not those that fail by plan.
    ++movesInFolder_;
    return Real().MoveInFolder(folder, oldPath, newPath);
}

OpResult FaultyFileSystem::CopyNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (const int err = Enter(Op::Copy)) return ErrnoResult("copy " + oldPath + " to " + newPath, err);
    return Real().CopyNoReplace(oldPath, newPath);
}

OpResult FaultyFileSystem::MoveToTrash(const std::string& path, std::string& trashedAt) {
    if (const int err = Enter(Op::Trash)) return ErrnoResult("move to trash " + path, err);
    return Real().MoveToTrash(path, trashedAt);
}

SetTimesResult FaultyFileSystem::SetTimes(const std::string& path, FILETIME created, FILETIME accessed,
                                          FILETIME written, bool setCreated) {
    if (const int err = Enter(Op::SetTimes)) return {ErrnoResult("set times of " + path, err), false};
    return Real().SetTimes(path, created, accessed, written, setCreated);
}

OpResult FaultyFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    if (const int err = Enter(Op::SetAttributes)) return ErrnoResult("set attributes of " + path, err);
    return Real().SetAttributes(path, attributes);
}

FileProbe FaultyFileSystem::Probe(const std::string& path) {
    // A probe carries no error number here, so whichever error was planned, the caller gets a
    // default FileProbe.
    if (Enter(Op::Probe)) return {};
    return Real().Probe(path);
}

bool FaultyFileSystem::IsBusy(const std::string& path, bool forWriting) {
    // The planned error only says that the call fails; the answer is then busy, whatever the
    // number.
    if (Enter(Op::IsBusy)) return true;
    return Real().IsBusy(path, forWriting);
}

bool FaultyFileSystem::Exists(const std::string& path) {
    if (Enter(Op::Exists)) return false;
    return Real().Exists(path);
}

FileIdentity FaultyFileSystem::Identify(const std::string& path) {
    if (Enter(Op::Identify)) return {};
    return Real().Identify(path);
}

FolderState FaultyFileSystem::CheckFolder(const std::string& dir) {
    if (const int err = Enter(Op::CheckFolder)) return {err};
    return Real().CheckFolder(dir);
}

}  // namespace brx::test
