/*
 * Writes a finished preview to a stream in preview order, as tab-separated lines, as CSV or JSON,
 * or as text for people. Each writer gives WriteInOrder a function that formats the records from
 * begin up to, but not including, end into a string. Those calls may run on several pool threads
 * at once, so whatever remembers earlier records is local to one call. Old values come from the
 * list entry at the record's Index, so the list must be the one the preview was built from.
 */
#include "cli/preview_output.h"

#include "base/printable_text.h"
#include "cli/ordered_output.h"
#include "cli/record_format.h"
#include "cli/text_format.h"

namespace brx::cli {

namespace {

char Bit(bool on) { return on ? '1' : '0'; }

// Compares the formatted texts, not the raw values: times that differ by less than a second within
// the same second read alike and give no line.
void ChangeLine(std::string& out, const char* what, const std::string& before,
                const std::string& after) {
    if (before != after) out += std::string("    ") + what + ": " + before + " -> " + after + '\n';
}

}  // namespace

void WritePreviewTsv(std::ostream& stream, const TBrxFiles& files, const TBrxPrevFiles& preview) {
    stream << "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten\n";
    WriteInOrder(stream, preview.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        // Each object remembers its last folder, so old and new paths have one each; a shared one
        // would escape the folder again at every switch between them.
        EscapedPaths oldPaths, newPaths;
        StampColumns stamps;
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxPrevFile& r = preview.Items(i);
            const TBrxFile& entry = files.Items(static_cast<std::size_t>(r.Index));
            AppendDecimal(out, r.Index);
            out += '\t';
            oldPaths.Append(out, entry.Dir, entry.BaseName, entry.Extension);
            out += '\t';
            newPaths.Append(out, r.Dir, r.BaseName, r.Extension);
            out += '\t';
            out += Bit(r.Conflict);
            out += '\t';
            out += Bit(r.Busy);
            // Append puts a tab before each of its columns, so none is added here.
            stamps.Append(out, r.Attributes, r.Created, r.Accessed, r.Written);
            out += '\n';
        }
    });
}

void WritePreviewRecords(std::ostream& stream, const TBrxFiles& files, const TBrxPrevFiles& preview,
                         OutputFormat format) {
    const RecordFormat header(format);
    // The names stand in the order of the calls below: a CSV record carries values alone, matched
    // to the header by position.
    stream << header.Header(
        {"index", "old", "new", "conflict", "busy", "attrib", "created", "accessed", "written", "reason"});
    WriteInOrder(stream, preview.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        RecordFormat record(format);
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxPrevFile& r = preview.Items(i);
            // i counts through the whole preview, not the block, so only record 0 goes without the
            // leading JSON comma, even though each block has its own RecordFormat.
            record.Begin(out, i);
            record.Number(out, "index", static_cast<std::uint64_t>(r.Index));
            record.Text(out, "old", files.Items(static_cast<std::size_t>(r.Index)).FullPath());
            record.Text(out, "new", r.NewPath());
            record.Flag(out, "conflict", r.Conflict);
            record.Flag(out, "busy", r.Busy);
            record.Stamps(out, r.Attributes, r.Created, r.Accessed, r.Written);
            record.Text(out, "reason", r.Reason.str());
            record.End(out);
        }
    });
    stream << header.Footer();
}

void WritePreviewTable(std::ostream& stream, const TBrxFiles& files, const TBrxPrevFiles& preview) {
    WriteInOrder(stream, preview.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxPrevFile& r = preview.Items(i);
            const TBrxFile& entry = files.Items(static_cast<std::size_t>(r.Index));
            const std::string oldPath = entry.FullPath(), newPath = r.NewPath();
            out += std::to_string(r.Index) + ": " + PrintableText(oldPath) + '\n';
            out += oldPath == newPath ? std::string("    (path unchanged)") : "    -> " + PrintableText(newPath);
            if (r.Conflict) out += "  [CONFLICT]";
            if (r.Busy) out += "  [BUSY]";
            if (!r.Reason.empty()) out += "  (" + PrintableText(r.Reason) + ")";
            out += '\n';
            ChangeLine(out, "attributes", FormatAttributes(entry.Attributes), FormatAttributes(r.Attributes));
            ChangeLine(out, "created", FormatUtcTime(entry.Created), FormatUtcTime(r.Created));
            ChangeLine(out, "accessed", FormatUtcTime(entry.Accessed), FormatUtcTime(r.Accessed));
            ChangeLine(out, "written", FormatUtcTime(entry.Written), FormatUtcTime(r.Written));
            if (r.TimesRefused) out += "    (a set time is no time a file can have: it will not be set)\n";
        }
    });
    // Counted in a separate pass, since a counter raised inside the formatting function would be
    // shared between threads.
    std::size_t conflicts = 0;
    for (std::size_t i = 0; i < preview.Count(); ++i) conflicts += preview.Items(i).Conflict;
    stream << preview.Count() << " file(s) in the preview, " << conflicts << " with a name conflict\n";
}

}  // namespace brx::cli
