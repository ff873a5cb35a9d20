/*
 * Turns file lists into text and back, for list files and for text held in memory. Reading takes
 * the whole file, splits it into lines and gives each to AddFile; writing joins each entry's full
 * path with CR LF. Since a line break or NUL inside a path would break that format, both writing
 * paths run the same check over their entries before they produce anything. Failures surface as
 * BrxError with a readable reason.
 */
#include "filelist/list_file.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/printable_text.h"
#include "filelist/add_file.h"
#include "platform/atomic_write.h"
#include "platform/error.h"
#include "platform/user_interface.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// Long loops let pending messages run after each entry whose index i has i mod 20 = 19.
constexpr std::size_t kYieldEvery = 20;

void YieldAt(std::size_t index, UserInterface* ui) {
    if (ui && index % kYieldEvery == kYieldEvery - 1) ui->ProcessPendingMessages();
}

// An error number of 0 means no system error was recorded; strerror would then describe success,
// so a general text stands in.
std::string ReasonOf(int err) { return err ? std::strerror(err) : "input/output error"; }

void AppendLine(std::string& text, const TBrxFile& file) {
    text += file.FullPath();
    text += "\r\n";
}

// Names the entries (the first few of many) instead of writing a list that names other files.
void RefuseUnwritable(const TBrxFiles& files, std::size_t begin, std::size_t end, const std::string& what) {
    const std::vector<std::size_t> unwritable = UnwritableEntries(files, begin, end);
    if (unwritable.empty()) return;
    constexpr std::size_t kNamed = 10;
    std::string text = what + ": " + std::to_string(unwritable.size()) +
                       (unwritable.size() == 1 ? " name holds" : " names hold") +
                       " a line break or a NUL byte, which a file list cannot hold:";
    for (std::size_t i = 0; i < unwritable.size() && i < kNamed; ++i)
        text += "\n" + PrintableText(files.Items(unwritable[i]).FullPath());
    // With 12 such entries, ten are named and the last line reads "(and 2 more)".
    if (unwritable.size() > kNamed) text += "\n(and " + std::to_string(unwritable.size() - kNamed) + " more)";
    throw BrxError(text);
}

}  // namespace

std::vector<std::string> SplitListText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    const std::size_t n = text.size();
    while (begin < n) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) end = n;
        lines.emplace_back(text, begin, end - begin);
        // Steps over the CR of a CR LF pair, so that the pair ends one line; otherwise each would
        // yield an extra empty line. "a\r\n\nb" gives "a", "" and "b".
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        // For a last line without a break, end is n, so begin becomes n + 1 and the loop ends.
        begin = end + 1;
    }
    return lines;
}

std::vector<std::size_t> UnwritableEntries(const TBrxFiles& files, std::size_t begin, std::size_t end) {
    std::vector<std::size_t> unwritable;
    for (std::size_t i = begin; i < end; ++i) {
        const TBrxFile& f = files.Items(i);
        for (const std::string_view part : {std::string_view(f.Dir), f.BaseName.view(), std::string_view(f.Extension)}) {
            // The length 3 is given because a view made from the literal alone would stop at its
            // NUL and never look for one.
            if (part.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
                unwritable.push_back(i);
                // One bad part is enough: going on could list the same position twice, and the
                // count in the refusal would be wrong.
                break;
            }
        }
    }
    return unwritable;
}

std::string ListText(const TBrxFiles& files, std::size_t begin, std::size_t end) {
    RefuseUnwritable(files, begin, end, "The file names cannot be copied");
    std::string text;
    for (std::size_t i = begin; i < end; ++i) AppendLine(text, files.Items(i));
    return text;
}

std::vector<std::string> ReadListFile(const std::string& fileName) {
    int err = 0;
    const UniqueFd fd = OpenForReading(fileName, err);
    if (!fd) throw BrxError("Cannot open the file list \"" + PrintableText(fileName) + "\": " + ReasonOf(err));
    std::string text;
    if (const OpResult read = ReadAll(fd.Get(), text, fileName, kMaxListFileBytes); !read) {
        // The size limit gets its own message, as the system's text for EFBIG would not tell the
        // user what the limit is.
        if (read.errorNumber == EFBIG)
            throw BrxError("Cannot read the file list \"" + PrintableText(fileName) +
                           "\": it is larger than 1 GiB, more than any file list holds");
        throw BrxError("Cannot read the file list \"" + PrintableText(fileName) + "\": " + ReasonOf(read.errorNumber));
    }
    return SplitListText(text);
}

std::size_t LoadListFile(TBrxFiles& files, const std::string& fileName, UserInterface* ui) {
    // The file is read in full before the first entry is added, so a read error leaves the list as
    // it was. The lines are a local copy, which messages run by YieldAt cannot change.
    const std::vector<std::string> lines = ReadListFile(fileName);
    std::size_t added = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (AddFile(files, lines[i])) ++added;
        YieldAt(i, ui);
    }
    return added;
}

void SaveListFile(const TBrxFiles& files, const std::string& fileName, UserInterface* ui) {
    RefuseUnwritable(files, 0, files.Count(), "The file list \"" + fileName + "\" was not saved");
    // Written beside the file and renamed into place: a save that fails leaves the earlier
    // file whole.
    AtomicFile out;
    if (const OpResult opened = out.OpenDocument(fileName); !opened)
        throw BrxError("Cannot create the file list \"" + PrintableText(fileName) + "\": " + ReasonOf(opened.errorNumber));
    // Written in blocks, not line by line, so a long list costs few system calls.
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    // Carries the first failure through to the end: it stops the loop and skips the last write and
    // the commit, so the message below reports the error that came first.
    OpResult written;
    for (std::size_t i = 0; i < files.Count() && written; ++i) {
        AppendLine(block, files.Items(i));
        // Tested after a whole line is appended, so a block may exceed 65536 bytes by part of a
        // line, but a path is never split between two writes.
        if (block.size() >= kBlock) {
            written = out.Write(block);
            block.clear();
        }
        YieldAt(i, ui);
    }
    // Writes what remains below a full block; for a short list this is the only write.
    if (written) written = out.Write(block);
    // Comes last, and only after every write succeeded, because it puts the new file in the place
    // of the earlier one.
    if (written) written = out.Commit();
    if (!written) throw BrxError("Cannot write the file list \"" + PrintableText(fileName) + "\": " + ReasonOf(written.errorNumber));
}

}  // namespace brx
