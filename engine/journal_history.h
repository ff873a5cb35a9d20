#pragma once
// The journals of the last runs, read back: for the history, for undo and for the recovery
// of a run that was cut short.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal_record.h"

namespace brx {

inline constexpr std::size_t kJournalsKept = 50;

struct JournalRun {
    std::string Path;
    std::string What;  // "run", "undo" or "recovery"
    std::int64_t StartNs = 0;
    std::string Folder;  // the folder of its first file
    std::size_t Files = 0;
    bool Complete = false;
    std::int64_t EndNs = 0;
    std::string How;  // "done", or how a run cut short was recovered
    std::string Undoes;  // an undo, or the putting back of a run cut short: the journal of that run
    std::vector<JournalRecord> Records;  // in the order written; none when read as a summary
    bool Summary = false;                // read without its records
    std::size_t ReadBytes = 0;           // the bytes up to its last whole line
};

// Reads the journal at path; nullopt and why when it is not a journal that can be read.
// As a summary only its first line, its description and its completion mark are taken in,
// so that the history of runs of a million files each is read quickly.
std::optional<JournalRun> ReadJournal(const std::string& path, std::string& why, bool summary = false);

enum class JournalReading {
    Whole,      // every run with its records
    Summaries,  // every run, records only for the runs cut short (the history, choosing a run)
    CutShort,   // only the runs cut short, whole; a finished run is known by its first and last lines
};

struct JournalFolder {
    std::vector<JournalRun> Runs;        // newest first; runs going on in another program left out
    std::vector<std::string> Unreadable;  // a message for each journal that cannot be read
};

// Reads the journals of folder. One that cannot be read is renamed to end in ".unreadable"
// (kept aside, never read again) and told in Unreadable.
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
