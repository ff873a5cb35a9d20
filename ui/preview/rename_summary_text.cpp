#include "ui/preview/rename_summary_text.h"

#include <algorithm>

#include "base/printable_text.h"

namespace brx::ui {

namespace {

constexpr const char* kCreationTimeReason = "Its creation time was not set: Linux cannot set a creation time";

}  // namespace

std::string NotDoneMessage(const RenameSummary& summary) {
    // The files a stop or Cancel left as they were are counted, not named one by one: a run of
    // 20,000 stopped early would otherwise fill the list with them.
    const auto stopped = static_cast<std::size_t>(std::count_if(
        summary.NotDone.begin(), summary.NotDone.end(),
        [](const RenameProblem& problem) { return problem.Reason == kCancelledReason; }));
    const std::size_t total = summary.NotDone.size() - stopped + summary.CreationTimeNotSet.size();
    std::string text;
    if (stopped > 0)
        text = "The renaming was stopped: " + std::to_string(stopped) +
               (stopped == 1 ? " file was left as it was." : " files were left as they were.");
    if (total == 0) return text;
    if (!text.empty()) text += "\r\n\r\n";
    text += "Brixtol could not carry out every change:";
    std::size_t listed = 0;
    auto line = [&](const std::string& path, const std::string& reason) {
        if (listed++ < kListedProblems) text += "\r\n" + PrintableText(path) + ": " + PrintableText(reason);
    };
    for (const RenameProblem& problem : summary.NotDone)
        if (problem.Reason != kCancelledReason) line(problem.Path, problem.Reason);
    for (const std::string& path : summary.CreationTimeNotSet) line(path, kCreationTimeReason);
    // A message box with a line per file of a long list would not fit on any screen.
    if (total > kListedProblems) text += "\r\n... and " + std::to_string(total - kListedProblems) + " more";
    return text;
}

std::string DoneMessage(const RenameSummary& summary) {
    // Exactly 1 takes the singular, so zero reads "0 files".
    auto files = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); };
    std::string text = "Renamed " + files(summary.Renamed) + ", moved " + std::to_string(summary.Moved) +
                       ", copied " + std::to_string(summary.Copied) + ", sent " +
                       std::to_string(summary.Recycled) + " to the Trash";
    if (summary.Cancelled) text += "; the rest was stopped by Cancel";
    return text;
}

}  // namespace brx::ui
