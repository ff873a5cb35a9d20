/*
 * Turns CSV records of old and new paths into one full new path per file of the session's list.
 * ParseCsv splits the text, ReadMapping insists on pairs of non-empty fields, and MappingLines
 * resolves the paths and matches them to the list by normalised old path. Nothing is renamed here,
 * though an empty list is filled from the old paths. Bad input throws CliError, which ends the
 * work.
 */
#include "cli/mapping.h"

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "base/ascii_case.h"
#include "base/printable_text.h"
#include "cli/cli_error.h"
#include "cli/session.h"
#include "engine/edit/name_edit_text.h"
#include "filelist/add_file.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"

namespace brx::cli {

namespace {

// The number counts records from 1, not lines: empty lines are not counted, and a quoted field may
// span several lines.
[[noreturn]] void BadRecord(std::size_t record, const std::string& why) {
    throw CliError("--mapping: record " + std::to_string(record) + ": " + why);
}

// The folder every entry of the list lies in; empty when they lie in several or there are none.
std::string SharedFolder(const TBrxFiles& files) {
    if (files.Count() == 0) return {};
    const std::string& folder = files.Items(0).Dir.str();
    for (std::size_t i = 1; i < files.Count(); ++i)
        if (files.Items(i).Dir.str() != folder) return {};
    return folder;
}

// path must not be empty, since front() is read; ReadMapping has already refused empty fields.
// Folder "/a" and path "b/c.txt" give "/a/b/c.txt".
std::string InFolder(const std::string& folder, const std::string& path) {
    if (path.front() == '/' || folder.empty()) return AbsoluteNormalPath(path);
    return AbsoluteNormalPath(folder + "/" + path);
}

// Needs a path with a slash, which the absolute paths from InFolder have. "/a/b.txt" gives "/a",
// and "/b.txt" gives "/" rather than an empty string.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    // Left in place, the mark would join the first field, so a header "old" would not be
    // recognised and an opening quote would not stand at the field's start.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool atFieldStart = true;
    bool quoted = false;  // the field was in quotes: it counts even when empty
    const auto endRecord = [&] {
        // An empty line is no record.
        if (!record.empty() || !field.empty() || quoted) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        // The strings and the record may have been moved from, so they are cleared before they are
        // filled again.
        record.clear();
        field.clear();
        atFieldStart = true;
        quoted = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A quote opens a quoted field only at its start; in ab"c it is an ordinary character.
        if (c == '"' && atFieldStart) {
            // A quoted field runs to the quote not doubled.
            ++i;
            for (;;) {
                if (i >= text.size()) BadRecord(records.size() + 1, "a quoted field that never ends");
                if (text[i] == '"') {
                    // Two quotes stand for one and the field goes on: "a""b" is read as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    break;
                }
                field += text[i++];
            }
            ++i;  // the closing quote
            quoted = true;
            atFieldStart = false;
            // Only a comma, a line break or the end may follow; otherwise the text would be added
            // to the finished field.
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                BadRecord(records.size() + 1, "text after a closing quote");
        } else if (c == ',') {
            // A comma ends a field even when it is empty, so "a," gives two fields, the second
            // empty.
            record.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
            quoted = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            field += c;
            atFieldStart = false;
            ++i;
        }
    }
    // Ends a last record that has no line break; after a final line break there is nothing pending
    // and nothing is added.
    endRecord();
    return records;
}

std::vector<MappedName> ReadMapping(std::string_view text) {
    const std::vector<std::vector<std::string>> records = ParseCsv(text);
    std::vector<MappedName> mapping;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::vector<std::string>& fields = records[r];
        // Only the first record can be a header; the same words further down are an ordinary pair.
        if (r == 0 && fields.size() == 2 && EqualIgnoringAsciiCase(fields[0], "old") &&
            EqualIgnoringAsciiCase(fields[1], "new"))
            continue;
        if (fields.size() != 2)
            BadRecord(r + 1, "expected 2 fields (old,new), found " + std::to_string(fields.size()));
        if (fields[0].empty() || fields[1].empty()) BadRecord(r + 1, "an empty path");
        mapping.push_back({fields[0], fields[1]});
    }
    return mapping;
}

std::vector<std::string> MappingLines(CliSession& session, const std::vector<MappedName>& mapping) {
    TBrxFiles& files = session.Files;
    // Noted before AddFiles changes the count. SharedFolder is empty in this case, so relative old
    // paths start from the working folder.
    const bool fromMapping = files.Count() == 0;
    const std::string base = SharedFolder(files);
    std::vector<std::string> olds;
    olds.reserve(mapping.size());
    for (const MappedName& m : mapping) olds.push_back(InFolder(base, m.Old));

    if (fromMapping) {
        // All paths are checked before AddFiles, so one bad path leaves the list empty.
        for (const std::string& old : olds)
            if (!IsRegularFile(old))
                throw CliError("--mapping: cannot add '" + PrintableText(old) + "': " +
                               (EntryExists(old) ? "not a regular file" : std::strerror(ENOENT)));
        AddFiles(files, olds);
    }
    std::unordered_map<std::string, std::size_t> indexOf;
    std::vector<std::string> lines;
    lines.reserve(files.Count());
    for (std::size_t i = 0; i < files.Count(); ++i) {
        lines.push_back(EditLine(files.Items(i), epPathNameExt));
        // Normalised like the old paths, so both spell a file the same way. The index serves both
        // files and lines.
        indexOf.emplace(AbsoluteNormalPath(lines.back()), i);
    }
    std::vector<bool> mapped(files.Count(), false);
    for (std::size_t k = 0; k < mapping.size(); ++k) {
        const auto found = indexOf.find(olds[k]);
        if (found == indexOf.end())
            throw CliError("--mapping: '" + PrintableText(olds[k]) + "' is not in the list");
        // Tested by list index, so "a.txt" and "./a.txt" count as the same file mapped twice.
        if (mapped[found->second]) throw CliError("--mapping: '" + PrintableText(olds[k]) + "' is mapped twice");
        mapped[found->second] = true;
        // Old "/a/b.txt" with new "c.txt" gives "/a/c.txt". Lines not reached here keep the file's
        // present path.
        lines[found->second] = InFolder(FolderOf(olds[k]), mapping[k].New);
    }
    return lines;
}

}  // namespace brx::cli
