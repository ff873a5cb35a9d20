#pragma once
// The lines of a renaming journal. One line per record, fields separated by tabs, with tab,
// line break and backslash escaped. A journal is written ahead of the disk work; a last line
// without its line break (the program was killed while writing it) does not count.
//
//   brixtol-journal 1 <what> <start ns>         the first line: run, undo or recovery
//   D <folder> <files>                          what the run is about, for the history
//   U <journal>                                 an undo or recovery: the journal of the run it puts back
//   P <pos> <from> <to> <how> [<dev> <ino>]     a planned rename or move (how 0) or copy (1);
//                                               plus 2: a file in its way goes to the trash
//   A <pos> <path> <old a> <old w> <old attributes> <new a> <new w> <new attributes> <which>
//                                               the times (which 1) and attributes (which 2)
//                                               planned for the file at <path>, and its own
//   M <pos> <phase> <from> <to> [<dev> <ino>]   any other move, written just before it
//   T <pos> <phase> <path>                      the file goes to the trash
//   t <pos> <phase> <path> <where>              ... it went there, and stands at <where>
//   R <pos> <phase> <where> <path>              a file comes back out of the trash
//   S <pos> <phase> <path> <old a> <old w> <new a> <new w>   new access and write times
//   X <pos> <phase> <path> <old> <new>          new attributes
//   f <pos> <phase>                             the record before this one failed
//   F <pos>                                     the planned step of <pos> was not done
//   E <end ns> <how>                            the run is complete
// <phase> is b before the planned step of <pos>, a after it. <dev> <ino> name the file moved
// (journals written before they were recorded have none).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_probe.h"

namespace brx {

// What one record tells; the letter is its first field.
enum class RecordKind : char {
    None = 0,
    Planned = 'P',        // a rename, move or copy planned before the run's first step
    PlannedStamps = 'A',  // times and attributes planned for a file
    Moved = 'M',          // a move not planned (a file set aside, put back, an undo's step)
    ToTrash = 'T',
    InTrash = 't',        // where the file of the ToTrash before it went
    FromTrash = 'R',
    Times = 'S',
    Attributes = 'X',
    StepFailed = 'f',      // the step of the record before did not happen
    PlannedNotDone = 'F',  // the run went past a planned step without taking it
};

// Which parts of PlannedStamps are planned.
inline constexpr std::uint8_t kPlannedTimes = 1, kPlannedAttributes = 2;

struct JournalRecord {
    RecordKind Kind = RecordKind::None;
    std::size_t Position = 0;
    bool After = false;  // after the planned step of Position
    // Planned, Moved: the paths; ToTrash, Times, Attributes, PlannedStamps: From only;
    // InTrash: From, and To = where in the trash; FromTrash: From = where in the trash, To.
    std::string From, To;
    bool Copy = false;       // Planned
    bool RecycleInTheWay = false;  // Planned: a file standing at To goes to the trash, unasked
    FileIdentity File;       // Planned, Moved: the file moved, when known
    std::uint64_t OldAccessed = 0, OldWritten = 0, NewAccessed = 0, NewWritten = 0;  // Times, PlannedStamps
    std::uint32_t OldAttributes = 0, NewAttributes = 0;  // Attributes, PlannedStamps
    std::uint8_t Stamps = 0;                            // PlannedStamps: kPlannedTimes, kPlannedAttributes
};

inline constexpr std::string_view kJournalMagic = "brixtol-journal";
inline constexpr std::string_view kJournalSuffix = ".journal";

// Appends the line of record, with its line break, to out.
void AppendRecordLine(std::string& out, const JournalRecord& record);
// The record of one line (without its line break); nullopt when it is not one.
std::optional<JournalRecord> ParseRecordLine(std::string_view line);

// The tab-separated fields of one line, still escaped.
std::vector<std::string_view> SplitJournalFields(std::string_view line);

// A field with tab, line break and backslash escaped, and back.
void AppendEscaped(std::string& out, std::string_view field);
std::string Unescaped(std::string_view field);

}  // namespace brx
