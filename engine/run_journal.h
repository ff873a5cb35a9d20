#pragma once
// Writing one run's journal ahead of its disk work, so that a run cut short (the program
// killed) can be finished or put back, and a complete run undone.
//
// The planned renames, moves and copies are written before the first of them, in large
// writes; carrying one out writes nothing more, since where its file stands tells whether it
// was done. Every other step (a file set aside, sent to the trash, put back, new times or
// attributes) is written, with what reverses it, just before it is taken.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal_history.h"
#include "engine/journal_record.h"
#include "engine/preview.h"
#include "filelist/brx_files.h"
#include "platform/file_system.h"
#include "platform/journal_file.h"

namespace brx {

class RunJournal {
public:
    // Starts the journal of a run of the kind what ("run", "undo" or "recovery") in folder;
    // nullptr and why when it cannot be created.
    static std::unique_ptr<RunJournal> Begin(const std::string& folder, const std::string& what, std::string& why);

    // What the run is about, for the history: its folder and its number of files.
    void Describe(const std::string& folder, std::size_t files);
    // This run undoes (or recovers) the run of journal: its name, description and folders.
    void Treats(const JournalRun& run, bool undoes);
    // The planned steps of records (with the description and the folders of the run before
    // them, in the journal's head) (in the order they are carried out) on the entries of files.
    void Plan(const TBrxFiles& files, const TBrxPrevFiles& records, bool copy);
    // The renaming carries out the record at position now.
    void At(std::size_t position);
    // The run has ended; how is "done" or how a cut-short run was recovered.
    void Complete(const std::string& how = "done");

    const std::string& Path() const { return path_; }

    // For JournalingFileSystem: whether from -> to is the planned step now due, and what was done.
    bool IsPlanned(const std::string& from, const std::string& to, bool copy) const;
    void PlannedDone();
    // A move to to went through: when to is the planned new name, the planned step is done.
    void MovedTo(const std::string& to);
    // Writes record for the position now due, before its step is taken.
    void Write(JournalRecord record);
    // A disk step has been taken (counts for the test-only kill, see run_journal.cpp).
    void StepTaken();

private:
    RunJournal(JournalFile file, std::string path);
    void Flush();
    void MarkNotDone(std::size_t position);
    void NameFolder(const std::string& folder, FileIdentity identity);
    bool PlannedTo(const std::string& to) const;

    JournalFile file_;
    std::string path_;
    std::string buffer_;
    // The planned step of a position is read back from its record and entry: the renaming
    // changes an entry only after its record's own step.
    const TBrxFiles* files_ = nullptr;
    const TBrxPrevFiles* records_ = nullptr;
    std::vector<std::uint8_t> state_;  // by position: 0 nothing planned, 1 planned, 2 done
    bool copy_ = false;
    std::size_t current_ = 0;
    std::uint64_t steps_ = 0, killAfter_ = 0;
    bool completed_ = false;
    bool wroteSteps_ = false;
};

// The file system of a journaled run: passes every call to inner and writes each disk step
// into journal as it is taken.
class JournalingFileSystem final : public FileSystem {
public:
    JournalingFileSystem(FileSystem& inner, RunJournal& journal) : inner_(inner), journal_(journal) {}

    OpResult MoveNoReplace(const std::string& oldPath, const std::string& newPath) override;
    OpResult CopyNoReplace(const std::string& oldPath, const std::string& newPath) override;
    OpResult MoveToTrash(const std::string& path, std::string& trashedAt) override;
    SetTimesResult SetTimes(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                            bool setCreated) override;
    OpResult SetAttributes(const std::string& path, std::uint32_t attributes) override;
    SetTimesResult SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                                    bool setCreated) override;
    OpResult SetAttributesNoFollow(const std::string& path, std::uint32_t attributes) override;
    FileProbe Probe(const std::string& path) override { return inner_.Probe(path); }
    bool IsBusy(const std::string& path, bool forWriting) override { return inner_.IsBusy(path, forWriting); }
    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    FileIdentity Identify(const std::string& path) override { return inner_.Identify(path); }
    FolderState CheckFolder(const std::string& dir) override { return inner_.CheckFolder(dir); }
    bool ListNames(const std::string& dir, FolderNames& names) override { return inner_.ListNames(dir, names); }
    OpResult MoveInFolder(const OpenFolder& folder, const std::string& oldPath, const std::string& newPath) override;

    // Takes a file back out of the trash (from where, to path) and removes its .trashinfo.
    OpResult RestoreFromTrash(const std::string& where, const std::string& path);

private:
    // A move written to the journal as planned or just before it, as move() does it (called
    // once per file: no std::function, which would allocate for its captures).
    template <typename Move>
    OpResult JournaledMove(const std::string& oldPath, const std::string& newPath, const Move& move);
    template <typename Set>
    SetTimesResult JournaledTimes(const std::string& path, FILETIME accessed, FILETIME written, const Set& set);
    template <typename Set>
    OpResult JournaledAttributes(const std::string& path, std::uint32_t attributes, const Set& set);

    FileSystem& inner_;
    RunJournal& journal_;
};

}  // namespace brx
