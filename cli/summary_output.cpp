/*
 * Writes the closing report of a renaming and decides whether it counts as complete. The totals
 * come first, then a note if it was cancelled, then one line for each problem. Both functions
 * treat a creation time that could not be set as something not done.
 */
#include "cli/summary_output.h"

#include "base/printable_text.h"
#include "cli/chunked_output.h"

namespace brx::cli {

// Files left over by a cancelled run need not be in either list, so Cancelled is tested by itself.
bool EverythingDone(const RenameSummary& summary) {
    return !summary.Cancelled && summary.NotDone.empty() && summary.CreationTimeNotSet.empty();
}

void WriteSummary(std::ostream& stream, const RenameSummary& s) {
    ChunkedOutput output(stream);
    // A reference to the text held by output: what is appended here is what output writes.
    std::string& out = output.Text();
    out += "Renamed: " + std::to_string(s.Renamed) + ", moved: " + std::to_string(s.Moved) +
                      ", copied: " + std::to_string(s.Copied) +
                      ", sent to the trash: " + std::to_string(s.Recycled) +
                      "; new times: " + std::to_string(s.NewTimes) +
                      ", new attributes: " + std::to_string(s.NewAttributes) + '\n';
    if (s.Cancelled) out += "The renaming was cancelled; the remaining files were left alone.\n";
    // With two entries in NotDone and one in CreationTimeNotSet the heading reads "Not done (3):",
    // followed by three lines.
    const std::size_t notDone = s.NotDone.size() + s.CreationTimeNotSet.size();
    if (notDone != 0) {
        out += "Not done (" + std::to_string(notDone) + "):\n";
        for (const RenameProblem& p : s.NotDone) {
            out += "  " + PrintableText(p.Path) + ": " + PrintableText(p.Reason) + '\n';
            // Called after each whole line, so that a long list need not be held as one text.
            output.Written();
        }
        for (const std::string& path : s.CreationTimeNotSet) {
            out += "  " + PrintableText(path) + ": creation time not set (Linux cannot set it)\n";
            output.Written();
        }
    }
    output.Flush();
}

}  // namespace brx::cli
