#include "cli/preview_output.h"

#include "base/printable_text.h"
#include "cli/text_format.h"

namespace brx::cli {

namespace {

char Bit(bool on) { return on ? '1' : '0'; }

void ChangeLine(std::string& out, const char* what, const std::string& before,
                const std::string& after) {
    if (before != after) out += std::string("    ") + what + ": " + before + " -> " + after + '\n';
}

}  // namespace

std::string FormatPreviewTsv(const TBrxFiles& files, const TBrxPrevFiles& preview) {
    std::string out = "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < preview.Count(); ++i) {
        const TBrxPrevFile& r = preview.Items(i);
        const TBrxFile& entry = files.Items(static_cast<std::size_t>(r.Index));
        out += std::to_string(r.Index) + '\t' + EscapeField(entry.FullPath()) + '\t' +
               EscapeField(r.NewPath()) + '\t' + Bit(r.Conflict) + '\t' + Bit(r.Busy) + '\t' +
               FormatAttributes(r.Attributes) + '\t' + FormatUtcTime(r.Created) + '\t' +
               FormatUtcTime(r.Accessed) + '\t' + FormatUtcTime(r.Written) + '\n';
    }
    return out;
}

std::string FormatPreviewTable(const TBrxFiles& files, const TBrxPrevFiles& preview) {
    std::string out;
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
    }
    out += std::to_string(preview.Count()) + " file(s) in the preview, " + std::to_string(conflicts) +
           " with a name conflict\n";
    return out;
}

}  // namespace brx::cli
