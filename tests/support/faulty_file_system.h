#pragma once
// A FileSystem for tests: the real one, except that it can be told to fail the nth call of
// one operation with a chosen errno, or to run something just before that call (a file
// appearing between the preview and the renaming).
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace brx::test {

class FaultyFileSystem : public FileSystem {
public:
    enum class Op { Move, Copy, Trash, SetTimes, SetAttributes, Probe, IsBusy, Exists, Identify, CheckFolder };
    static constexpr Op kEveryOp[] = {Op::Move,   Op::Copy,   Op::Trash,    Op::SetTimes, Op::SetAttributes,
                                      Op::Probe,  Op::IsBusy, Op::Exists,   Op::Identify, Op::CheckFolder};

    // The nth call (from 1) of op fails with err and does nothing. A failed Probe finds
    // nothing, IsBusy says busy, Exists says no, Identify knows nothing, CheckFolder
    // reports err.
    void FailCall(Op op, int n, int err) { failures_[{op, n}] = err; }
    // Runs action just before the nth call of op (which then goes on as planned).
    void BeforeCall(Op op, int n, std::function<void()> action) { actions_[{op, n}] = std::move(action); }

    OpResult MoveNoReplace(const std::string& oldPath, const std::string& newPath) override;
    OpResult CopyNoReplace(const std::string& oldPath, const std::string& newPath) override;
    OpResult MoveToTrash(const std::string& path, std::string& trashedAt) override;
    SetTimesResult SetTimes(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                            bool setCreated) override;
    OpResult SetAttributes(const std::string& path, std::uint32_t attributes) override;
    FileProbe Probe(const std::string& path) override;
    bool IsBusy(const std::string& path, bool forWriting) override;
    bool Exists(const std::string& path) override;
    FileIdentity Identify(const std::string& path) override;
    FolderState CheckFolder(const std::string& dir) override;
    // A rename within one folder counts as a Move; folders are never listed, so that every
    // Exists is a call of its own.
    OpResult MoveInFolder(const OpenFolder& folder, const std::string& oldPath, const std::string& newPath) override;
    // How many calls of op were made so far, failed ones included.
    int Calls(Op op) const {
        const auto counted = calls_.find(op);
        return counted == calls_.end() ? 0 : counted->second;
    }
    // How many of the moves came as renames within a folder held open.
    int MovesInFolder() const { return movesInFolder_; }

private:
    // Counts the call, runs its action; the errno it is to fail with, or 0.
    int Enter(Op op);

    std::map<Op, int> calls_;
    int movesInFolder_ = 0;
    std::map<std::pair<Op, int>, int> failures_;
    std::map<std::pair<Op, int>, std::function<void()>> actions_;
};

}  // namespace brx::test
