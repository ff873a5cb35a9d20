#pragma once
// The steps of a journaled run in the order they were taken, which of them were done, and
// where each file the run moved stands now.
//
// Every file the run moves is followed through its moves (by the device and inode the
// journal recorded, else by its paths), so that after a run cut short the disk itself tells
// how far each file got: the last of its paths that holds it. A file that is at none of
// them, or one whose paths it shares with other files and that the journal cannot tell by
// its inode, cannot be placed and is left where it is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/journal/journal_history.h"
#include "platform/file_system.h"

namespace brx {

enum class StepState {
    Done,
    NotDone,
    // A move onto another file system that was killed after the whole copy stood at its new
    // name but before the old name was removed: the file is at both.
    Copied,
};

struct JournalStep {
    const JournalRecord* Record = nullptr;
    bool Planned = false;  // a planned rename, move or copy
    bool Marker = false;   // the run went past a planned step: no disk work
    bool Failed = false;
    bool Unrecorded = false;  // planned times or attributes whose record may have been lost: done when the file has them
    std::string TrashedAt;  // a file sent to the trash: where it went
    StepState State = StepState::Done;
    std::size_t Chain = kNoChain;  // a move: the file it moved
    std::size_t Hop = 0;           // ... and which of its moves it is
    // New times or attributes given to a file the run moves: that file, and which of its
    // paths it stood at then.
    std::size_t StampedChain = kNoChain, StampedAt = 0;
    static constexpr std::size_t kNoChain = static_cast<std::size_t>(-1);
};

// One file the run moved, and the paths it stood at: before its first move, after each.
struct FileChain {
    FileIdentity File;
    std::vector<std::string> Paths;
    const JournalRecord* Plan = nullptr;  // its planned step, when it has one
    bool PlanFailed = false;              // the run did not take it (the file was to go back)
    std::optional<std::size_t> At;        // the path that holds it now; none when it cannot be told
    bool CopiedAlso = false;              // a whole copy of it stands at the path after At (StepState::Copied)
    // Set aside under this name from its old name (At 0), by a move whose record never reached the disk.
    std::string AsideUnrecorded;
    // With CopiedAlso: the move, cut short before removing its old name, had set the file
    // aside under this name beside Paths[*At].
    std::string MovedAside;
};

class RunSteps {
public:
    // With fromDisk, which steps were done is read from the disk (a run cut short, or one
    // undone in part); otherwise every step that did not fail was done.
    RunSteps(const JournalRun& run, bool fromDisk, FileSystem& fs);

    std::vector<JournalStep>& Steps() { return steps_; }
    const std::vector<FileChain>& Chains() const { return chains_; }
    // The times and attributes planned for the file of a planned step's position.
    const JournalRecord* PlannedStampsAt(std::size_t position) const;
    const std::vector<const JournalRecord*>& PlannedStamps() const { return stamps_; }

private:
    void Order(const JournalRun& run, bool fromDisk);
    void Follow();
    void Locate(const JournalRun& run, FileSystem& fs);
    void LookAside(const JournalRun& run, FileSystem& fs);
    std::string MovedAsideFrom(const std::string& path, const FileIdentity& file, const std::string& pid,
                               FileSystem& fs);
    void Settle(const JournalRun& run, bool fromDisk, FileSystem& fs);

    std::vector<const JournalRecord*> planned_;
    std::unordered_set<std::size_t> notDone_;  // positions the run went past without their planned step
    std::vector<JournalStep> steps_;
    std::vector<FileChain> chains_;
    std::vector<const JournalRecord*> stamps_;
    std::vector<JournalRecord> unrecorded_;  // the steps of planned times and attributes without a record
    std::unordered_map<std::size_t, const JournalRecord*> stampsAt_;
    // folder -> the files set aside there by moves onto another file system of the run
    std::unordered_map<std::string, std::unordered_map<FileIdentity, std::string, FileIdentityHash>> movedAside_;
};

// The files a run's moves onto another file system set aside in folder and never removed:
// "<folder>/.brx-moved-<pid>-<n>", changed since the run began.
std::vector<std::string> MovedAsideIn(const std::string& folder, const JournalRun& run);

// The process that ran the run, as its journal's name tells it ("<start>-<pid>.journal"); empty when it does not.
std::string ProcessOfRun(const JournalRun& run);

// A file of a run at the start of its run may already have changed this long before: the file
// system's change times come from a coarser clock than the journal's.
inline constexpr std::int64_t kClockSlackNs = 50'000'000;

}  // namespace brx
