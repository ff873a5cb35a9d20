#include "engine/journal/journal_steps.h"

#include <limits>
#include <unordered_set>

#include "base/path_split.h"
#include "engine/renaming/pending_moves.h"
#include "filelist/brx_file.h"
#include "platform/file_operations.h"
#include "platform/journal_file.h"

namespace brx {

namespace {

bool Present(const std::string& path) { return ChangeOf(path).has_value(); }

// Something at path that was made or changed after the run began.
bool MadeSince(const std::string& path, std::int64_t startNs) {
    const std::optional<FileChange> change = ChangeOf(path);
    return change && change->changedNs >= startNs - kClockSlackNs;
}

// The file at the path of a Times or Attributes record has the new values it gives.
bool HasNewStamps(FileSystem& fs, const JournalRecord& r) {
    const FileProbe now = fs.Probe(r.From);
    if (now.kind != FileProbe::Kind::Regular) return false;
    return r.Kind == RecordKind::Times ? now.accessed == r.NewAccessed && now.written == r.NewWritten
                                       : now.attributes == r.NewAttributes;
}

bool IsMove(const JournalStep& s) {
    return (s.Planned && !s.Record->Copy) || s.Record->Kind == RecordKind::Moved;
}

}  // namespace

std::string ProcessOfRun(const JournalRun& run) {
    const std::string_view name = FileNameOf(run.Path);
    const std::size_t dash = name.find('-'), dot = name.find('.');
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot <= dash + 1) return {};
    const std::string_view pid = name.substr(dash + 1, dot - dash - 1);
    if (pid.size() > 19 || pid.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return std::string(pid);
}

RunSteps::RunSteps(const JournalRun& run, bool fromDisk, FileSystem& fs) {
    Order(run, fromDisk);
    Follow();
    if (fromDisk) {
        Locate(run, fs);
        LookAside(run, fs);
    } else {
        for (FileChain& chain : chains_) chain.At = chain.Paths.size() - 1;
    }
    Settle(run, fromDisk, fs);
}

const JournalRecord* RunSteps::PlannedStampsAt(std::size_t position) const {
    const auto at = stampsAt_.find(position);
    return at == stampsAt_.end() ? nullptr : at->second;
}

// The records of each position written before its planned step, the planned step, the
// records written after it.
void RunSteps::Order(const JournalRun& run, bool fromDisk) {
    std::unordered_map<std::size_t, const JournalRecord*> planAt;
    for (const JournalRecord& r : run.Records) {
        if (r.Kind == RecordKind::Planned) planned_.push_back(&r), planAt[r.Position] = &r;
        if (r.Kind == RecordKind::PlannedNotDone) notDone_.insert(r.Position);
        if (r.Kind == RecordKind::PlannedStamps) stamps_.push_back(&r), stampsAt_[r.Position] = &r;
    }
    // A planned step whose file was set aside first is taken by a move from where it was set aside.
    std::unordered_set<std::size_t> superseded;
    for (const JournalRecord& r : run.Records)
        if (r.Kind == RecordKind::Moved)
            if (const auto p = planAt.find(r.Position); p != planAt.end() && p->second->To == r.To)
                superseded.insert(r.Position);
    // Planned times and attributes are set with a record that is not flushed first (the plan
    // holds what reverses them): where a run cut short has none, a step of their own stands in.
    if (fromDisk) {
        std::unordered_set<std::size_t> timed, attributed;
        for (const JournalRecord& r : run.Records) {
            if (r.Kind == RecordKind::Times) timed.insert(r.Position);
            if (r.Kind == RecordKind::Attributes) attributed.insert(r.Position);
        }
        for (const JournalRecord* a : stamps_) {
            JournalRecord step = *a;
            step.After = true;
            if ((a->Stamps & kPlannedTimes) && !timed.count(a->Position))
                step.Kind = RecordKind::Times, unrecorded_.push_back(step);
            if ((a->Stamps & kPlannedAttributes) && !attributed.count(a->Position))
                step.Kind = RecordKind::Attributes, unrecorded_.push_back(step);
        }
    }
    std::size_t next = 0, nextUnrecorded = 0;
    const auto plannedUpTo = [&](std::size_t position, bool inclusive) {
        while (next < planned_.size() &&
               (planned_[next]->Position < position || (inclusive && planned_[next]->Position == position))) {
            const JournalRecord* p = planned_[next++];
            if (superseded.count(p->Position)) continue;
            JournalStep step;
            step.Record = p;
            step.Planned = true;
            step.Failed = notDone_.count(p->Position) > 0;
            steps_.push_back(step);
        }
    };
    const auto unrecordedBefore = [&](std::size_t position) {
        while (nextUnrecorded < unrecorded_.size() && unrecorded_[nextUnrecorded].Position < position) {
            const JournalRecord* r = &unrecorded_[nextUnrecorded++];
            plannedUpTo(r->Position, true);
            JournalStep step;
            step.Record = r;
            step.Unrecorded = true;
            steps_.push_back(step);
        }
    };
    for (const JournalRecord& r : run.Records) {
        if (r.Kind != RecordKind::Planned && r.Kind != RecordKind::PlannedStamps) unrecordedBefore(r.Position);
        switch (r.Kind) {
            case RecordKind::Planned: case RecordKind::PlannedStamps: break;
            case RecordKind::StepFailed:
                if (!steps_.empty()) steps_.back().Failed = true;
                break;
            case RecordKind::InTrash:
                if (!steps_.empty()) steps_.back().TrashedAt = r.To;
                break;
            case RecordKind::PlannedNotDone: {
                plannedUpTo(r.Position, true);
                JournalStep marker;
                marker.Record = &r;
                marker.Marker = true;
                steps_.push_back(marker);
                break;
            }
            default: {
                plannedUpTo(r.Position, r.After);
                JournalStep step;
                step.Record = &r;
                steps_.push_back(step);
            }
        }
    }
    unrecordedBefore(std::numeric_limits<std::size_t>::max());
    plannedUpTo(std::numeric_limits<std::size_t>::max(), true);
}

// Each file from where it stood at the start, through every move the run meant to take.
void RunSteps::Follow() {
    std::unordered_map<std::string, std::size_t> at;  // path -> the chain of the file there
    std::unordered_map<FileIdentity, std::size_t, FileIdentityHash> byFile;
    const auto begin = [&](const std::string& path, const FileIdentity& file) {
        chains_.push_back({file, {path}});
        at[path] = chains_.size() - 1;
        if (file.Known()) byFile.emplace(file, chains_.size() - 1);
        return chains_.size() - 1;
    };
    for (const JournalRecord* p : planned_) {
        if (p->Copy || at.count(p->From)) continue;  // a file the list names twice goes with its first record
        // A file planned to move more than once (an undo's moves back) goes to its last planned name.
        const auto known = byFile.find(p->File);
        const std::size_t c = p->File.Known() && known != byFile.end() ? known->second : begin(p->From, p->File);
        chains_[c].Plan = p;
        chains_[c].PlanFailed = notDone_.count(p->Position) > 0;
    }
    for (JournalStep& s : steps_) {
        if (s.Marker || s.Failed) continue;
        const JournalRecord& r = *s.Record;
        if (r.Kind == RecordKind::Times || r.Kind == RecordKind::Attributes) {
            if (const auto there = at.find(r.From); there != at.end()) {
                s.StampedChain = there->second;
                s.StampedAt = chains_[there->second].Paths.size() - 1;
            }
            continue;
        }
        if (!IsMove(s)) continue;
        std::size_t c;
        if (const auto known = byFile.find(r.File); r.File.Known() && known != byFile.end())
            c = known->second;
        else if (const auto there = at.find(r.From); there != at.end())
            c = there->second;
        else
            c = begin(r.From, r.File);
        if (const auto there = at.find(r.From); there != at.end() && there->second == c) at.erase(there);
        chains_[c].Paths.push_back(r.To);
        at[r.To] = c;
        s.Chain = c;
        s.Hop = chains_[c].Paths.size() - 2;
    }
}

// Where each file stands: the last of its paths that holds it. Without its inode a file is
// placed only when none of its paths is another file's too and exactly one of them is there.
void RunSteps::Locate(const JournalRun& run, FileSystem& fs) {
    const std::string pid = ProcessOfRun(run);
    std::unordered_map<std::string, std::size_t> users;
    for (const FileChain& chain : chains_) {
        const std::unordered_set<std::string> own(chain.Paths.begin(), chain.Paths.end());
        for (const std::string& path : own) ++users[path];
    }
    for (FileChain& chain : chains_) {
        if (!chain.File.Known()) {
            std::optional<std::size_t> found;
            bool alone = true, once = true;
            for (std::size_t j = 0; j < chain.Paths.size(); ++j) {
                alone = alone && users[chain.Paths[j]] == 1;
                if (!Present(chain.Paths[j])) continue;
                once = once && !found;
                found = j;
            }
            if (alone && once) chain.At = found;
            continue;
        }
        for (std::size_t j = chain.Paths.size(); j-- > 0;) {
            const FileIdentity there = fs.Identify(chain.Paths[j]);
            if (there == chain.File) {
                chain.At = j;
                break;
            }
            // A move onto another file system leaves a new file under the new name.
            if (j == 0 || !there.Known() || there.device == chain.File.device ||
                !MadeSince(chain.Paths[j], run.StartNs))
                continue;
            if (fs.Identify(chain.Paths[j - 1]) != chain.File) {
                // The old name is gone: the move went through, or was cut short once it had
                // set the file aside to remove it.
                chain.MovedAside = MovedAsideFrom(chain.Paths[j - 1], chain.File, pid, fs);
                chain.At = chain.MovedAside.empty() ? j : j - 1;
                chain.CopiedAlso = !chain.MovedAside.empty();
            } else if (SameContent(chain.Paths[j - 1], chain.Paths[j])) {
                chain.At = j - 1;
                chain.CopiedAlso = true;
            } else {
                continue;  // not a whole copy of it: it is still at the old name, and a stranger is here
            }
            break;
        }
    }
}

// A file at none of its paths may stand under a name it was set aside as, in the folder of its
// old name, when a power cut lost that move's record (which is not flushed before the move).
void RunSteps::LookAside(const JournalRun& run, FileSystem& fs) {
    const std::string pid = ProcessOfRun(run);
    if (pid.empty()) return;
    const std::string prefix = SetAsidePrefix(std::stoull(pid));
    std::unordered_map<std::string, bool> looked;  // folder -> listed
    std::unordered_map<FileIdentity, std::string, FileIdentityHash> aside;
    for (FileChain& chain : chains_) {
        if (chain.At || !chain.File.Known()) continue;
        const std::string folder(FolderOf(chain.Paths.front()));
        if (!looked[folder]) {
            looked[folder] = true;
            for (const std::string& name : FilesBeginningWith(folder, prefix)) {
                const std::string path = JoinPath(folder, name);
                if (IsSetAsideName(path)) aside.emplace(fs.Identify(path), path);
            }
        }
        if (const auto found = aside.find(chain.File); found != aside.end()) {
            chain.At = 0;  // only a file still at its own old name is ever set aside
            chain.AsideUnrecorded = found->second;
        }
    }
}

std::vector<std::string> MovedAsideIn(const std::string& folder, const JournalRun& run) {
    std::vector<std::string> found;
    const std::string pid = ProcessOfRun(run);
    if (pid.empty()) return found;
    for (const std::string& name : FilesBeginningWith(folder, std::string(kMovedAsidePrefix.substr(1)) + pid + "-"))
        if (MadeSince(JoinPath(folder, name), run.StartNs)) found.push_back(JoinPath(folder, name));
    return found;
}

// The name the file was given beside path by a move of the run onto another file system
// (process pid) that was cut short before it removed it; empty when there is none.
std::string RunSteps::MovedAsideFrom(const std::string& path, const FileIdentity& file, const std::string& pid,
                                     FileSystem& fs) {
    if (pid.empty()) return {};
    const std::string folder(FolderOf(path));
    auto [aside, first] = movedAside_.try_emplace(folder);
    if (first)
        for (const std::string& name : FilesBeginningWith(folder, std::string(kMovedAsidePrefix.substr(1)) + pid + "-")) {
            const std::string at = JoinPath(folder, name);
            aside->second.emplace(fs.Identify(at), at);
        }
    const auto found = aside->second.find(file);
    return found == aside->second.end() ? std::string() : found->second;
}

void RunSteps::Settle(const JournalRun& run, bool fromDisk, FileSystem& fs) {
    for (JournalStep& s : steps_) {
        if (s.Failed || (s.Record->Kind == RecordKind::ToTrash && s.TrashedAt.empty())) s.State = StepState::NotDone;
        if (!fromDisk || s.Marker || s.State == StepState::NotDone) continue;
        const JournalRecord& r = *s.Record;
        if (s.Chain != JournalStep::kNoChain) {
            const FileChain& chain = chains_[s.Chain];
            s.State = !chain.At || s.Hop > *chain.At ? StepState::NotDone
                      : s.Hop < *chain.At            ? StepState::Done
                      : chain.CopiedAlso             ? StepState::Copied
                                                     : StepState::NotDone;
            continue;
        }
        if (s.Unrecorded && !HasNewStamps(fs, r)) {
            s.State = StepState::NotDone;
            continue;
        }
        if (s.StampedChain != JournalStep::kNoChain) {
            // Taken between its file's moves to and from where it got them: not done when the
            // file never got there, or is back before it (an undo puts times back first).
            const FileChain& chain = chains_[s.StampedChain];
            if (!chain.At || *chain.At < s.StampedAt) s.State = StepState::NotDone;
        } else if (s.Planned) {  // a copy: whole once it stands under its name
            s.State = MadeSince(r.To, run.StartNs) ? StepState::Done : StepState::NotDone;
        } else if (r.Kind == RecordKind::ToTrash) {
            s.State = Present(s.TrashedAt) ? StepState::Done : StepState::NotDone;
        } else if (r.Kind == RecordKind::FromTrash) {
            s.State = Present(r.To) && !Present(r.From) ? StepState::Done : StepState::NotDone;
        }
    }
}

}  // namespace brx
