#pragma once
// Which runs of the journal folder are in effect and which are undone, and what "Undo" and
// "Redo" act on. An undo is a run of its own that names the journal it undoes (known by its
// file name in the folder); undoing an undo re-does. So each renaming heads a chain (the run, its undo, the undo of that ...),
// and the newest journal of the chain tells its state: the run is undone when that is an
// undo of the run, in effect when it is the run itself or a redo.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal/journal_history.h"

namespace brx {

struct HistoryEntry {
    const JournalRun* Run = nullptr;   // the journal, as the folder was read
    bool Undone = false;               // a later undo of it is in effect
    // For a renaming (not an undo): the newest journal of its chain, which undo or redo of
    // the renaming acts on; whether the renaming is in effect.
    const JournalRun* Tip = nullptr;
    bool InEffect = true;
};

class RunHistory {
public:
    // The history of folder's runs (newest first, as ReadJournalFolder gives them).
    explicit RunHistory(const JournalFolder& folder);

    // Every journal, newest first, with its state.
    const std::vector<HistoryEntry>& Entries() const { return entries_; }
    // The newest renaming in effect (its tip complete): what "Undo" puts back; null when none.
    const HistoryEntry* NextUndo() const;
    // The renaming undone last, unless a new renaming came after that undo: what "Redo"
    // carries out again; null when none.
    const HistoryEntry* NextRedo() const;
    // The journal that undoing entry's renaming (or re-doing it) acts on; null when that
    // cannot be done now (the tip was cut short, or entry is an undo itself).
    static const JournalRun* ActsOn(const HistoryEntry& entry, bool redo);

private:
    std::vector<HistoryEntry> entries_;
};

// "the renaming of 2026-12-22 09:40:21 (30 files in /home/me/Photos)": a run in messages,
// made printable.
std::string RunDescription(const JournalRun& run);

// "renaming of 30 files in Photos": what a run did, for menus and messages (the folder's
// last name, made printable).
std::string RunSubject(const JournalRun& run);

}  // namespace brx
