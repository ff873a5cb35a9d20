#include "engine/journal/journal_history.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string_view>

#include "base/path_split.h"
#include "base/printable_text.h"
#include "platform/file_operations.h"
#include "platform/folder_operations.h"
#include "platform/journal_file.h"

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

bool ReadDescription(std::string_view line, JournalRun& run) {
    const std::vector<std::string_view> f = SplitJournalFields(line);
    std::size_t files = 0;
    if (f.size() != 3 || !Number(f[2], files)) return false;
    if (run.Folder.empty() && run.Files == 0) {  // the run's own; a recovery describes its plan again later
        run.Folder = Unescaped(f[1]);
        run.Files = files;
    }
    return true;
}

bool ReadUndoes(std::string_view line, JournalRun& run) {
    const std::vector<std::string_view> f = SplitJournalFields(line);
    if (f.size() != 2 || f[1].empty()) return false;
    run.Undoes = Unescaped(f[1]);
    return true;
}

bool ReadFolder(std::string_view line, JournalRun& run) {
    const std::vector<std::string_view> f = SplitJournalFields(line);
    JournalFolderName folder;
    if (f.size() != 4 || !Number(f[1], folder.Device) || !Number(f[2], folder.Inode)) return false;
    folder.Path = Unescaped(f[3]);
    run.Folders.push_back(std::move(folder));
    return true;
}

// One line after the header; false when it is none of the journal's lines.
bool ReadLine(std::string_view line, JournalRun& run) {
    if (run.Complete) return false;  // nothing follows the completion mark
    if (line.starts_with("E\t")) return ReadCompletion(line, run);
    if (line.starts_with("D\t")) return ReadDescription(line, run);
    if (line.starts_with("U\t")) return ReadUndoes(line, run);
    if (line.starts_with("W\t")) return ReadFolder(line, run);
    std::optional<JournalRecord> record = ParseRecordLine(line);
    if (!record) return false;
    run.Records.push_back(std::move(*record));
    return true;
}

std::string Damaged(std::size_t lineNumber) { return "line " + std::to_string(lineNumber) + " is damaged"; }

std::optional<JournalRun> ReadWhole(const JournalReader& reader, JournalRun run, std::string& why) {
    std::string bytes;
    if (!reader.Read(0, static_cast<std::size_t>(reader.Size()), bytes)) {
        why = "it cannot be read";
        return std::nullopt;
    }
    std::size_t at = 0, lineNumber = 0;
    // A last line without its line break was cut by a kill while being written: it does not count.
    for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string_view line(bytes.data() + at, end - at);
        const bool ok = lineNumber++ == 0 ? ReadHeader(line, run) : ReadLine(line, run);
        if (!ok) {
            why = Damaged(lineNumber);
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

constexpr std::size_t kLook = 4096;  // the bytes read at a time from a journal's head and tail

// The head of a journal: its first line, then what it undoes and its description (the
// lines up to the first of any other kind). False and why when it is damaged.
bool ReadHead(const JournalReader& reader, JournalRun& run, std::string& why) {
    std::string head;
    for (std::size_t look = kLook;; look *= 4) {
        if (!reader.Read(0, look, head)) {
            why = "it cannot be read";
            return false;
        }
        const bool whole = head.size() == reader.Size();
        std::size_t at = 0, lineNumber = 0;
        bool ended = false;  // a line that is no head line has begun
        for (std::size_t end; !ended && (end = head.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string_view line(head.data() + at, end - at);
            bool ok = true;
            if (lineNumber++ == 0) ok = ReadHeader(line, run);
            else if (line.starts_with("D\t")) ok = ReadDescription(line, run);
            else if (line.starts_with("U\t")) ok = ReadUndoes(line, run);
            else ended = true;
            if (!ok) {
                why = Damaged(lineNumber);
                return false;
            }
        }
        if (ended || whole) {
            if (lineNumber == 0) why = "it is empty";
            return lineNumber > 0;
        }
    }
}

// The tail of a journal: complete when its last whole line is the completion mark (nothing
// is ever written after it); ReadBytes when its last whole line lies in the tail.
bool ReadTail(const JournalReader& reader, JournalRun& run) {
    const std::uint64_t size = reader.Size();
    const std::uint64_t from = size > kLook ? size - kLook : 0;
    std::string tail;
    if (!reader.Read(from, kLook, tail)) return false;
    const std::size_t lastBreak = tail.rfind('\n');
    if (lastBreak != std::string::npos) run.ReadBytes = static_cast<std::size_t>(from + lastBreak + 1);
    if (!tail.ends_with('\n')) return true;
    const std::string_view body = std::string_view(tail).substr(0, tail.size() - 1);
    const std::size_t lineStart = body.rfind('\n');
    // A last line filling the whole look is no completion mark, which is short.
    if (lineStart == std::string_view::npos && from > 0) return true;
    ReadCompletion(body.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1), run);
    return true;
}

}  // namespace

std::optional<JournalRun> ReadJournal(const std::string& path, std::string& why, bool summary, bool* refused) {
    std::optional<JournalReader> reader = JournalReader::Open(path, why);
    if (refused) *refused = !reader;
    if (!reader) return std::nullopt;
    JournalRun run;
    run.Path = path;
    if (!summary) return ReadWhole(*reader, std::move(run), why);
    run.Summary = true;
    if (!ReadHead(*reader, run, why)) return std::nullopt;
    if (!ReadTail(*reader, run)) {
        why = "it cannot be read";
        return std::nullopt;
    }
    // Older journals describe a run after its plan: such a run is read whole.
    if (run.Folder.empty() && run.Files == 0) return ReadWhole(*reader, JournalRun{path}, why);
    return run;
}

std::string JournalName(const JournalRun& run) { return std::string(SplitAtLastSlash(run.Path).name); }

namespace {

// True when the journal at path is seen complete from its last line alone.
bool EndsComplete(const std::string& path) {
    std::string why;
    const std::optional<JournalReader> reader = JournalReader::Open(path, why);
    JournalRun run;
    return reader && ReadTail(*reader, run) && run.Complete;
}

}  // namespace

std::optional<JournalRun> WithRecords(const JournalRun& run, std::string& why) {
    if (!run.Summary) return run;
    return ReadJournal(run.Path, why);
}

JournalFolder ReadJournalFolder(const std::string& folder, JournalReading reading) {
    JournalFolder result;
    if (folder.empty()) return result;
    if (const std::string distrust = JournalFolderDistrust(folder); !distrust.empty()) {
        result.Unreadable.push_back("The renaming journals are not read: " + PrintableText(distrust) +
                                    " (it must be a folder of yours that nobody else can write)");
        return result;
    }
    std::vector<std::string> names = FilesEndingIn(folder, kJournalSuffix);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const std::string path = folder + "/" + *name;
        if (JournalInUse(path)) continue;
        if (reading == JournalReading::CutShort && EndsComplete(path)) continue;
        std::string why;
        bool refused = false;
        std::optional<JournalRun> run = ReadJournal(path, why, reading != JournalReading::Whole, &refused);
        if (run) {
            result.Runs.push_back(std::move(*run));
            continue;
        }
        if (refused) {
            result.Unreadable.push_back("The renaming journal " + PrintableText(path) + " is not read: " +
                                        PrintableText(why) +
                                        " (a journal must be a file of yours that nobody else can write)");
            continue;
        }
        const std::string aside = path + ".unreadable";
        const OpResult kept = RenameNoReplace(path, aside);
        result.Unreadable.push_back("The renaming journal " + PrintableText(path) + " cannot be read (" +
                                    PrintableText(why) + "); " +
                                    (kept ? "it was kept aside as " + PrintableText(aside) : "it stays where it is"));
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
