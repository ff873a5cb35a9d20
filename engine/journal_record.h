#pragma once
// The lines of a renaming journal. One line per record, fields separated by tabs, with tab,
// line break and backslash escaped. A journal is written ahead of the disk work; a last line
// without its line break (the program was killed while writing it) does not count.
//
//   brixtol-journal 1 <what> <start ns>         the first line: run, undo or recovery
//   D <folder> <files>                          what the run is about, for the history
//   P <pos> <from> <to> <copy>                  a planned rename, move (copy 0) or copy (1)
//   M <pos> <phase> <from> <to>                 any other move, written just before it
//   T <pos> <phase> <path>                      the file goes to the trash
//   t <pos> <phase> <path> <where>              ... it went there, and stands at <where>
//   R <pos> <phase> <where> <path>              a file comes back out of the trash
//   S <pos> <phase> <path> <old a> <old w> <new a> <new w>   new access and write times
//   X <pos> <phase> <path> <old> <new>          new attributes
//   f <pos> <phase>                             the record before this one failed
//   F <pos>                                     the planned step of <pos> was not done
//   E <end ns> <how>                            the run is complete
// <phase> is b before the planned step of <pos>, a after it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brx {

struct JournalRecord {
    char Kind = 0;
    std::size_t Position = 0;
    bool After = false;       // after the planned step of Position
    std::string From, To;     // P, M: the paths; T, S, X: From only; t: From, To = where in the trash; R: the reverse
    bool Copy = false;        // P
    std::uint64_t Old1 = 0, Old2 = 0, New1 = 0, New2 = 0;  // S: access, write; X: Old1 and New1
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
