#pragma once
// --mapping=FILE (and --names-from=FILE.csv): a CSV file of old path,new path records, as
// scripts and spreadsheets write them, turned into the lines of a renaming from edited
// names (full paths, one a file of the list).
#include <string>
#include <string_view>
#include <vector>

namespace brx::cli {

struct CliSession;

// RFC 4180: fields separated by commas, records by CR LF (a lone LF or CR also ends one),
// a field in double quotes may hold commas, line breaks and doubled quotes. A byte-order
// mark at the start is dropped, empty lines are skipped. Throws CliError for a quoted field
// that never ends or text after a closing quote, naming the record.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

struct MappedName {
    std::string Old, New;  // as the file has them
};
// Every record of two fields; a first record "old,new" (any case) is a header and skipped.
// Throws CliError for a record of another size or with an empty field.
std::vector<MappedName> ReadMapping(std::string_view text);

// The full new path of every file of the session's list, in list order: the mapped ones
// anew, the others as they are. A relative old path is taken in the folder all files of the
// list share (else the working folder), a relative new path in its old file's folder.
// Without files in the list the old paths become the list, in the mapping's order. Throws
// CliError, before anything is renamed, for an old path that is no file (of the list) and
// for one mapped twice.
std::vector<std::string> MappingLines(CliSession& session, const std::vector<MappedName>& mapping);

}  // namespace brx::cli
