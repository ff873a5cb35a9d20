#include "cli/list_output.h"

#include "cli/ordered_output.h"
#include "cli/record_format.h"
#include "cli/text_format.h"

namespace brx::cli {

void WriteListTsv(std::ostream& stream, const TBrxFiles& files) {
    stream << "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten\n";
    WriteInOrder(stream, files.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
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
            stamps.Append(out, f.Attributes, f.Created, f.Accessed, f.Written);
            out += '\n';
        }
    });
}

}  // namespace brx::cli

namespace brx::cli {

void WriteListRecords(std::ostream& stream, const TBrxFiles& files, OutputFormat format) {
    const RecordFormat header(format);
    stream << header.Header({"index", "path", "busy", "size", "attrib", "created", "accessed", "written"});
    WriteInOrder(stream, files.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        RecordFormat record(format);
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxFile& f = files.Items(i);
            record.Begin(out, i);
            record.Number(out, "index", i);
            record.Text(out, "path", f.FullPath());
            record.Flag(out, "busy", f.Busy);
            record.Number(out, "size", f.Size);
            record.Text(out, "attrib", FormatAttributes(f.Attributes));
            record.Text(out, "created", FormatUtcTime(f.Created));
            record.Text(out, "accessed", FormatUtcTime(f.Accessed));
            record.Text(out, "written", FormatUtcTime(f.Written));
            record.End(out);
        }
    });
    stream << header.Footer();
}

void WriteList(std::ostream& out, const TBrxFiles& files, OutputFormat format) {
    if (format == OutputFormat::Csv || format == OutputFormat::Json)
        WriteListRecords(out, files, format);
    else
        WriteListTsv(out, files);
}

}  // namespace brx::cli
