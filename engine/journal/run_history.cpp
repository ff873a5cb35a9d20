#include "engine/journal/run_history.h"

#include <unordered_map>

#include "base/path_split.h"
#include "base/printable_text.h"

namespace brx {

namespace {

// A journal that undoes another is a link of that one's chain, whatever its kind.
bool IsRenaming(const JournalRun& run) { return run.What != "undo" && run.Undoes.empty(); }

}  // namespace

RunHistory::RunHistory(const JournalFolder& folder) {
    entries_.reserve(folder.Runs.size());
    std::unordered_map<std::string, std::size_t> byName;
    for (const JournalRun& run : folder.Runs) {
        byName.emplace(JournalName(run), entries_.size());
        entries_.push_back({&run});
    }
    // Oldest first, each undo undoes the journal it names; the newest journal of a chain is
    // found by walking from the renaming to its undo, and on. An undo cut short ends its
    // chain too: nothing is undone or re-done there before it is recovered.
    std::unordered_map<std::size_t, std::size_t> undoneBy;  // entry -> the newest undo of it
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const JournalRun& run = *entries_[i].Run;
        if (run.Undoes.empty()) continue;
        const auto target = byName.find(std::string(FileNameOf(run.Undoes)));
        if (target != byName.end() && target->second > i) undoneBy[target->second] = i;
    }
    // Newest first, an undo's own state is known before that of what it undid.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto by = undoneBy.find(i);
        entries_[i].Undone =
            by != undoneBy.end() && entries_[by->second].Run->Complete && !entries_[by->second].Undone;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        HistoryEntry& entry = entries_[i];
        if (!IsRenaming(*entry.Run)) continue;
        std::size_t tip = i;
        bool inEffect = true;
        for (auto by = undoneBy.find(tip); by != undoneBy.end(); by = undoneBy.find(tip)) {
            tip = by->second;
            inEffect = !inEffect;
        }
        entry.Tip = entries_[tip].Run;
        entry.InEffect = inEffect;
    }
}

const JournalRun* RunHistory::ActsOn(const HistoryEntry& entry, bool redo) {
    if (!entry.Tip || !entry.Tip->Complete || entry.InEffect == redo) return nullptr;
    return entry.Tip;
}

const HistoryEntry* RunHistory::NextUndo() const {
    for (const HistoryEntry& entry : entries_)
        if (entry.Tip && entry.InEffect) return ActsOn(entry, false) ? &entry : nullptr;
    return nullptr;
}

const HistoryEntry* RunHistory::NextRedo() const {
    const HistoryEntry* newest = nullptr;
    std::int64_t newestRenaming = 0;
    for (const HistoryEntry& entry : entries_) {
        if (!entry.Tip) continue;
        if (entry.Run->StartNs > newestRenaming) newestRenaming = entry.Run->StartNs;
        if (!entry.InEffect && (!newest || entry.Tip->StartNs > newest->Tip->StartNs)) newest = &entry;
    }
    if (!newest || newest->Tip->StartNs < newestRenaming || !ActsOn(*newest, true)) return nullptr;
    return newest;
}

// Every text from a journal is made printable: a name there can hold any byte.
std::string RunDescription(const JournalRun& run) {
    return "the " + (run.What == "run" ? std::string("renaming") : PrintableText(run.What)) + " of " +
           LocalTimeText(run.StartNs) + " (" + std::to_string(run.Files) + " files in " + PrintableText(run.Folder) +
           ")";
}

std::string RunSubject(const JournalRun& run) {
    const std::string_view name = FileNameOf(run.Folder);
    std::string text = (run.What == "recovery" ? "recovery of " : "renaming of ") + std::to_string(run.Files) +
                       (run.Files == 1 ? " file" : " files");
    if (!run.Folder.empty()) text += " in " + PrintableText(name.empty() ? std::string_view(run.Folder) : name);
    return text;
}

}  // namespace brx
