/*
 * Writes the file list as tab-separated lines, CSV or JSON, one record per file. WriteList chooses
 * the writer by format. Both writers read the taken times first, if asked, and then give
 * WriteInOrder a function that formats a range of list indexes into the string it receives. These
 * calls only read the shared list and tags.
 */
#include "cli/list_output.h"

#include "cli/ordered_output.h"
#include "cli/record_format.h"
#include "cli/text_format.h"
#include "engine/preview/list_tags.h"

namespace brx::cli {

namespace {

// The taken times of the list's files, read when asked (through ui's progress).
ListTags TakenTimes(const TBrxFiles& files, bool taken, UserInterface* ui) {
    ListTags tags;
    if (!taken) return tags;
    // Stands in for a null ui, so the read has somewhere to send its progress.
    SilentUserInterface silent;
    TagRequest request;
    request.taken = true;
    tags.Read(files, request, ui ? *ui : silent);
    return tags;
}

// Empty is asked of the whole set, not of file i; "-" then stands in the column for all rows.
std::string TakenText(const ListTags& tags, std::size_t i) { return tags.Empty() ? "-" : FormatTakenTime(tags.Taken(i)); }

}  // namespace

void WriteListTsv(std::ostream& stream, const TBrxFiles& files, bool taken, UserInterface* ui) {
    const ListTags tags = TakenTimes(files, taken, ui);
    // The optional column comes last here and in the rows, so the others keep their positions with
    // or without it.
    stream << "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten" << (taken ? "\ttaken\n" : "\n");
    WriteInOrder(stream, files.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        // Made anew for each range, so nothing is carried over from one range to another.
        EscapedPaths paths;
        StampColumns stamps;
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxFile& f = files.Items(i);
            AppendDecimal(out, i);
            out += '\t';
            paths.Append(out, f.Dir, f.BaseName, f.Extension);
            out += '\t';
            out += f.Busy ? '1' : '0';
            out += '\t';
            AppendDecimal(out, f.Size);
            // No tab is written here before the attributes or between the four values, so Append
            // has to supply them.
            stamps.Append(out, f.Attributes, f.Created, f.Accessed, f.Written);
            if (taken) {
                out += '\t';
                out += TakenText(tags, i);
            }
            out += '\n';
        }
    });
}

}  // namespace brx::cli

namespace brx::cli {

void WriteListRecords(std::ostream& stream, const TBrxFiles& files, OutputFormat format, bool taken,
                      UserInterface* ui) {
    const ListTags tags = TakenTimes(files, taken, ui);
    const RecordFormat header(format);
    stream << (taken ? header.Header({"index", "path", "busy", "size", "attrib", "created", "accessed", "written", "taken"})
                     : header.Header({"index", "path", "busy", "size", "attrib", "created", "accessed", "written"}));
    WriteInOrder(stream, files.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        RecordFormat record(format);
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxFile& f = files.Items(i);
            // Takes the index in the whole list, not in the range: a range starting at 100 begins
            // with 100.
            record.Begin(out, i);
            record.Number(out, "index", i);
            record.Text(out, "path", f.FullPath());
            record.Flag(out, "busy", f.Busy);
            record.Number(out, "size", f.Size);
            record.Stamps(out, f.Attributes, f.Created, f.Accessed, f.Written);
            if (taken) record.Text(out, "taken", TakenText(tags, i));
            record.End(out);
        }
    });
    // Must follow WriteInOrder, as it closes what the header opened.
    stream << header.Footer();
}

void WriteList(std::ostream& out, const TBrxFiles& files, OutputFormat format, bool taken, UserInterface* ui) {
    if (format == OutputFormat::Csv || format == OutputFormat::Json)
        WriteListRecords(out, files, format, taken, ui);
    else
        WriteListTsv(out, files, taken, ui);
}

}  // namespace brx::cli
