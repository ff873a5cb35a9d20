#pragma once
// Renaming from edited names: every file whose line of the edited text names it anew is
// renamed, or moved when the line gives another directory. The whole run is planned
// first: a file in the way that the same run moves away anyway (swaps, cycles, chains) is
// set aside under a temporary name, so only a file that would stay in the way is a
// conflict, and that one goes to the recycle bin only when the user agrees. Nothing is ever
// overwritten.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/edit/name_edit_text.h"
#include "engine/renaming/renaming.h"
#include "filelist/brx_files.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace brx {

// One line against its entry, for a line that differs from the entry's own line.
struct EditedPair {
    std::size_t Index = 0;  // of the entry and of its line
    std::string OldPath;
    EditedName New;        // the new path, or why the line names no file
};

// The pairs of the first min(entries, lines) lines whose new path differs from the old
// one, character for character, in list order.
std::vector<EditedPair> PlanEditedNames(const TBrxFiles& files, std::uint8_t parts,
                                         const std::vector<std::string>& lines);

struct NameEditResult {
    bool Started = false;  // false when the confirmation or a count warning was declined
    // Renamed and Moved (into another directory), Recycled (files in the way sent to the
    // recycle bin on "Yes"), NotDone (refused lines, files left as they were, files dropped
    // from the list with the reason), Cancelled.
    RenameSummary Summary;
    // The text after the run: the lines of files dropped from the list are gone.
    std::vector<std::string> Lines;
};

// The whole run: the question "Do you really want to rename the files?", the warnings when
// the text has more or fewer lines than the list, then every pair of PlanEditedNames.
// A renamed file's entry is made anew for its new name in the same place of the list. A
// file that cannot be renamed with nothing in its way leaves the list together with its
// line. With a file in the way the user is asked "Do you wish to overwrite ...": Yes sends
// that file to the recycle bin and renames, No leaves the pair, Cancel ends the run with
// the renames so far done. The disk is reached through fs; progress and questions go
// through ui. With startJournal, the run's journal is begun once the questions are answered
// (a declined run starts none), and every disk step is written ahead into it (see run_journal.h).
class RunJournal;
using JournalStarter = std::function<std::unique_ptr<RunJournal>()>;
NameEditResult RenameFromEditedNames(TBrxFiles& files, std::uint8_t parts, std::vector<std::string> lines,
                                      FileSystem& fs, UserInterface& ui, const JournalStarter& startJournal = {});

}  // namespace brx
