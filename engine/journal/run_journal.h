#pragma once
// Writing one run's journal ahead of its disk work, so that a run cut short (the program
// killed) can be finished or put back, and a complete run undone.
//
// The journal file is made only when the first disk step is due, so that a run that never
// touches the disk leaves none. The planned renames, moves and copies (with the file each
// moves, and the times and attributes planned for it) are written first, in large writes,
// and flushed to the disk with the journal's folder entry before the first of them;
// carrying one out writes nothing more, since which file stands where tells whether it was
// done. Every other step (a file set aside, sent to the trash, put back, new times or
// attributes) is written, with what reverses it, and flushed just before it is taken, unless
// the recovery can do without that record: a file set aside is found by its inode under its
// temporary name, and planned times and attributes come with the file's own. So runs of many
// swaps, or of new times, do not wait for the disk once per file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal/journal_history.h"
#include "engine/journal/journal_record.h"
#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include "platform/file_system.h"
#include "platform/journal_file.h"
#include "platform/user_interface.h"

namespace brx {

class RunJournal {
public:
    // Starts the journal of a run of the kind what ("run", "undo" or "recovery") in folder,
    // to be made at the first disk step; nullptr and why when the folder cannot take it.
    static std::unique_ptr<RunJournal> Begin(const std::string& folder, const std::string& what, std::string& why);

    // Makes the journal file now, with what was written to it so far (an undo or recovery,
    // which has steps to take); false and why when it cannot be made. Making it later, at
    // the first step, tells ui, when given, why it could not.
    bool Open(std::string& why);
    void TellFailureTo(UserInterface& ui) { ui_ = &ui; }

    // What the run is about, for the history: its folder and its number of files.
    void Describe(const std::string& folder, std::size_t files);
    // This run undoes, or puts back, the run of journal (undoes), or finishes it: its name,
    // description and folders.
    void Treats(const JournalRun& run, bool undoes);
    // How a run carries out its records.
    struct Carrying {
        bool Copy = false;               // it copies (else renames or moves)
        bool Stamps = false;             // it gives the records' times and attributes
        bool RecycleOnConflict = false;  // a file in the way of a record marked Conflict goes to the trash unasked
        bool Described = false;          // Treats told of the run already (an undo tells of the run it undoes)
    };
    // The planned steps of records (with the description and the folders of the run before
    // them, in the journal's head) (in the order they are carried out) on the entries of files;
    // on the disk when it returns.
    void Plan(const TBrxFiles& files, const TBrxPrevFiles& records, Carrying how);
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
    // Whether the plan holds the times or attributes (which) of the position now due, with
    // the file's own: what reverses setting them is on the disk already.
    bool PlansStamps(std::uint8_t which) const;
    // Writes record for the position now due, before its step is taken; on the disk first
    // unless the recovery can do without it (durable false).
    void Write(JournalRecord record, bool durable = true);
    // A disk step has been taken (counts for the test-only kill, see run_journal.cpp).
    void StepTaken();

private:
    explicit RunJournal(std::string path);
    // Writes what is buffered; with durable, it is on the disk when this returns.
    void Flush(bool durable = false);
    void MarkNotDone(std::size_t position);
    void NameFolder(const std::string& folder, FileIdentity identity);
    bool PlannedTo(const std::string& to) const;

    std::optional<JournalFile> file_;
    bool failed_ = false;  // the file could not be made or written: the run goes on without it
    UserInterface* ui_ = nullptr;
    std::string path_;
    std::string buffer_;
    // The planned step of a position is read back from its record and entry: the renaming
    // changes an entry only after its record's own step.
    const TBrxFiles* files_ = nullptr;
    const TBrxPrevFiles* records_ = nullptr;
    std::vector<std::uint8_t> state_;  // by position: 0 nothing planned, 1 planned, 2 done
    std::vector<std::uint8_t> stamped_;  // by position: the kPlannedTimes and kPlannedAttributes of the plan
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
