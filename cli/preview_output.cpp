#include "cli/preview_output.h"

#include "base/printable_text.h"
#include "cli/chunked_output.h"
#include "cli/text_format.h"

namespace brx::cli {

namespace {

char Bit(bool on) { return on ? '1' : '0'; }

void ChangeLine(std::string& out, const char* what, const std::string& before,
                const std::string& after) {
    if (before != after) out += std::string("    ") + what + ": " + before + " -> " + after + '\n';
}

}  // namespace

void WritePreviewTsv(std::ostream& stream, const TBrxFiles& files, const TBrxPrevFiles& preview) {
    ChunkedOutput output(stream);
    std::string& out = output.Text();
    out += "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < preview.Count(); ++i) {
        const TBrxPrevFile& r = preview.Items(i);
        const TBrxFile& entry = files.Items(static_cast<std::size_t>(r.Index));
        out += std::to_string(r.Index);
        out += '\t';
        AppendEscaped(out, entry.FullPath());
        out += '\t';
        AppendEscaped(out, r.NewPath());
        out += '\t';
        out += Bit(r.Conflict);
        out += '\t';
        out += Bit(r.Busy);
        AppendStampColumns(out, r.Attributes, r.Created, r.Accessed, r.Written);
        out += '\n';
        output.Written();
    }
    output.Flush();
}

void WritePreviewTable(std::ostream& stream, const TBrxFiles& files, const TBrxPrevFiles& preview) {
    ChunkedOutput output(stream);
    std::string& out = output.Text();
    std::size_t conflicts = 0;
    for (std::size_t i = 0; i < preview.Count(); ++i) {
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
        conflicts += r.Conflict;
        output.Written();
    }
    out += std::to_string(preview.Count()) + " file(s) in the preview, " + std::to_string(conflicts) +
           " with a name conflict\n";
    output.Flush();
}

}  // namespace brx::cli
