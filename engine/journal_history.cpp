#include "engine/journal_history.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string_view>

#include "platform/file_operations.h"
#include "platform/folder_operations.h"
#include "platform/journal_file.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

template <typename N>
bool Number(std::string_view text, N& n) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadHeader(std::string_view line, JournalRun& run) {
    const std::vector<std::string_view> f = SplitJournalFields(line);
    if (f.size() != 4 || f[0] != kJournalMagic || f[1] != "1" || !Number(f[3], run.StartNs)) return false;
    run.What = std::string(f[2]);
    return true;
}

bool ReadCompletion(std::string_view line, JournalRun& run) {
    const std::vector<std::string_view> f = SplitJournalFields(line);
    if (f.size() != 3 || f[0] != "E" || !Number(f[1], run.EndNs)) return false;
    run.Complete = true;
    run.How = std::string(f[2]);
    return true;
}

// One line after the header; false when it is none of the journal's lines. A summary skips
// the records (every other line begins with a letter and a tab).
bool ReadLine(std::string_view line, JournalRun& run, bool summary) {
    if (run.Complete) return false;  // nothing follows the completion mark
    if (line.starts_with("E\t")) return ReadCompletion(line, run);
    if (line.starts_with("D\t")) {
        const std::vector<std::string_view> f = SplitJournalFields(line);
        if (f.size() != 3 || !Number(f[2], run.Files)) return false;
        run.Folder = Unescaped(f[1]);
        return true;
    }
    if (line.starts_with("U\t")) {
        const std::vector<std::string_view> f = SplitJournalFields(line);
        if (f.size() != 2) return false;
        run.Undoes = Unescaped(f[1]);
        return true;
    }
    if (summary) return line.size() >= 2 && line[1] == '\t';
    std::optional<JournalRecord> record = ParseRecordLine(line);
    if (!record) return false;
    run.Records.push_back(std::move(*record));
    return true;
}

}  // namespace

std::optional<JournalRun> ReadJournal(const std::string& path, std::string& why, bool summary) {
    std::string bytes;
    if (OpResult read = ReadWholeFile(path, bytes); !read) {
        why = read.error;
        return std::nullopt;
    }
    JournalRun run;
    run.Path = path;
    run.Summary = summary;
    std::size_t at = 0, lineNumber = 0;
    // A last line without its line break was cut by a kill while being written: it does not count.
    for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string_view line(bytes.data() + at, end - at);
        const bool ok = lineNumber++ == 0 ? ReadHeader(line, run) : ReadLine(line, run, summary);
        if (!ok) {
            why = "line " + std::to_string(lineNumber) + " is damaged";
            return std::nullopt;
        }
    }
    if (lineNumber == 0) {
        why = "it is empty";
        return std::nullopt;
    }
    run.ReadBytes = at;
    return run;
}

namespace {

// True when the journal at path is seen complete from its first and last lines alone: a
// header, and a completion mark as its last whole line (nothing is ever written after it).
bool EndsComplete(const std::string& path) {
    constexpr std::size_t kLook = 4096;
    std::string head, tail;
    if (!ReadHeadAndTail(path, kLook, head, tail) || !tail.ends_with('\n')) return false;
    JournalRun run;
    const std::size_t headEnd = head.find('\n');
    if (headEnd == std::string::npos || !ReadHeader(std::string_view(head).substr(0, headEnd), run)) return false;
    const std::string_view body = std::string_view(tail).substr(0, tail.size() - 1);
    const std::size_t lineStart = body.rfind('\n');
    // A last line filling the whole look is no completion mark, which is short.
    if (lineStart == std::string_view::npos && tail.size() == kLook) return false;
    return ReadCompletion(body.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1), run);
}

}  // namespace

std::optional<JournalRun> WithRecords(const JournalRun& run, std::string& why) {
    if (!run.Summary) return run;
    return ReadJournal(run.Path, why);
}

JournalFolder ReadJournalFolder(const std::string& folder, JournalReading reading) {
    JournalFolder result;
    if (folder.empty()) return result;
    std::vector<std::string> names = FilesEndingIn(folder, kJournalSuffix);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const std::string path = folder + "/" + *name;
        if (JournalInUse(path)) continue;
        if (reading == JournalReading::CutShort && EndsComplete(path)) continue;
        std::string why;
        std::optional<JournalRun> run = ReadJournal(path, why, reading == JournalReading::Summaries);
        if (run && run->Summary && !run->Complete) run = ReadJournal(path, why);  // the cut-short run whole
        if (run) {
            result.Runs.push_back(std::move(*run));
            continue;
        }
        const std::string aside = path + ".unreadable";
        const OpResult kept = RenameNoReplace(path, aside);
        result.Unreadable.push_back("The renaming journal " + path + " cannot be read (" + why + "); " +
                                    (kept ? "it was kept aside as " + aside : "it stays where it is"));
    }
    return result;
}

void PruneJournals(const std::string& folder, std::size_t keep) {
    if (folder.empty()) return;
    std::vector<std::string> names = FilesEndingIn(folder, kJournalSuffix);
    if (names.size() <= keep) return;
    names.resize(names.size() - keep);  // the oldest ones
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        // A run cut short stays until it is recovered; one going on is never touched.
        if (EndsComplete(path) && !JournalInUse(path)) static_cast<void>(RemoveFile(path));
    }
}

void SealJournal(const JournalRun& run, const std::string& how) {
    static_cast<void>(AppendAfter(run.Path, run.ReadBytes, "E\t" + std::to_string(NowNs()) + "\t" + how + "\n"));
}

std::vector<const JournalRun*> InterruptedRuns(const JournalFolder& folder) {
    std::vector<const JournalRun*> runs;
    for (const JournalRun& run : folder.Runs)
        if (!run.Complete) runs.push_back(&run);
    return runs;
}

std::string LocalTimeText(std::int64_t ns) {
    const time_t seconds = static_cast<time_t>(ns / 1'000'000'000);
    tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace brx
