#pragma once
// The journals of the last runs, read back: for the history, for undo and for the recovery
// of a run that was cut short.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal/journal_record.h"

namespace brx {

inline constexpr std::size_t kJournalsKept = 50;

// A folder a run works in, with the folder's device and inode when the run began (0 when
// the journal does not tell them).
struct JournalFolderName {
    std::string Path;
    std::uint64_t Device = 0, Inode = 0;
};

struct JournalRun {
    std::string Path;
    std::string What;  // "run", "undo" or "recovery"
    std::int64_t StartNs = 0;
    std::string Folder;  // the folder of its first file
    std::size_t Files = 0;
    bool Complete = false;
    std::int64_t EndNs = 0;
    std::string How;  // "done", or how a run cut short was recovered
    // An undo, or the putting back of a run cut short: the path of the journal of that run.
    std::string Undoes;
    // The folders the run named (its files' folders and target folders): none in journals
    // of older versions, and none when read as a summary.
    std::vector<JournalFolderName> Folders;
    std::vector<JournalRecord> Records;  // in the order written; none when read as a summary
    bool Summary = false;                // read without its records
    std::size_t ReadBytes = 0;           // the bytes up to its last whole line
};

// Reads the journal at path; nullopt and why when it is not a journal that can be read
// (refused, when it is not to be trusted: see JournalReader). As a summary only its head
// (first line, what it undoes, its description) and its last line, the completion mark,
// are read, so that the history of runs of a million files each is read quickly.
std::optional<JournalRun> ReadJournal(const std::string& path, std::string& why, bool summary = false,
                                      bool* refused = nullptr);

// The file name of the journal of run.
std::string JournalName(const JournalRun& run);

enum class JournalReading {
    Whole,      // every run with its records
    Summaries,  // every run as a summary (the history, choosing a run): WithRecords reads one whole
    CutShort,   // only the runs cut short, as summaries; a finished run is known by its last line
};

struct JournalFolder {
    std::vector<JournalRun> Runs;        // newest first; runs going on in another program left out
    // A message for each journal that cannot be read or is not to be trusted, and for a
    // journal folder that is not to be trusted (nothing in it is read then).
    std::vector<std::string> Unreadable;
};

// Reads the journals of folder. One that cannot be read is renamed to end in ".unreadable"
// (kept aside, never read again) and told in Unreadable; one that is not to be trusted is
// told and left where it is.
JournalFolder ReadJournalFolder(const std::string& folder, JournalReading reading = JournalReading::Whole);

// run with its records (run itself when it has them); nullopt and why when they cannot be read.
std::optional<JournalRun> WithRecords(const JournalRun& run, std::string& why);

// Removes the oldest complete journals of folder beyond the last keep.
void PruneJournals(const std::string& folder, std::size_t keep = kJournalsKept);

// Marks the cut-short run complete ("E" with how), after its recovery.
void SealJournal(const JournalRun& run, const std::string& how);

// The runs of folder that were cut short (no completion mark), newest first: a recovery or
// undo that was cut short itself is seen to before the run it was about.
std::vector<const JournalRun*> InterruptedRuns(const JournalFolder& folder);

// "2026-12-22 09:40:21" in local time.
std::string LocalTimeText(std::int64_t ns);

}  // namespace brx
