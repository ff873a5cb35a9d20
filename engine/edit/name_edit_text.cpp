/*
 * Turns list entries into lines of text, and edited lines back into full paths. EditLine and
 * NewPathFromLine are counterparts: both read parts with the same two tests, and whatever a line
 * leaves out, directory or extension, is taken from the entry again. BuildEditText and
 * SplitEditedLines do the joining and splitting for a whole list, with line i standing for entry
 * i, so the order must be kept.
 */
#include "engine/edit/name_edit_text.h"

#include "base/ascii_case.h"
#include "base/path_split.h"

namespace brx {

namespace {

constexpr std::string_view kTitleSeparators = "\n !#%&()*+,-.:;=?\\^_";
static_assert(kTitleSeparators.size() == 20);

bool HoldsPath(std::uint8_t parts) { return parts == epPathName || parts == epPathNameExt; }
bool HoldsExtension(std::uint8_t parts) { return parts == epNameExt || parts == epPathNameExt; }

// Why a file name (the part after the last '/') names no file; empty when it does.
std::string RefusedName(std::string_view name) {
    if (name.empty()) return "The edited name is empty";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" names no file";
    return {};
}

}  // namespace

std::string EditLine(const TBrxFile& entry, std::uint8_t parts) {
    const std::string name = HoldsExtension(parts) ? entry.FileName() : entry.BaseName.str();
    return HoldsPath(parts) ? JoinPath(entry.Dir, name) : name;
}

std::string BuildEditText(const TBrxFiles& files, std::uint8_t parts, UserInterface* ui) {
    std::string text;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        text += EditLine(files.Items(i), parts);
        text += '\n';
        if (ui && i % 10 == 9) ui->ProcessPendingMessages();
    }
    return text;
}

std::vector<std::string> SplitEditedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between them
        // that would shift the later lines to the wrong entries.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

EditedName NewPathFromLine(const TBrxFile& entry, std::uint8_t parts, const std::string& line) {
    std::string fileName;
    std::string dir = entry.Dir;
    if (HoldsPath(parts)) {
        const PathSplit split = SplitAtLastSlash(line);
        // hasFolder is tested first because front() needs a line that is not empty.
        if (!split.hasFolder || line.front() != '/') return {{}, "\"" + line + "\" is no full path"};
        dir = std::string(split.folder);
        fileName = std::string(split.name);
    } else {
        if (line.find('/') != std::string::npos)
            return {{}, "\"" + line + "\" holds a \"/\", but only the name is edited"};
        fileName = line;
    }
    // Checked before the extension is put back: an emptied base name would otherwise become a name
    // made of the extension alone.
    if (std::string refusal = RefusedName(fileName); !refusal.empty()) return {{}, std::move(refusal)};
    if (!HoldsExtension(parts)) fileName = JoinFileName(fileName, entry.Extension);
    return {JoinPath(dir, fileName), {}};
}

std::string TitleCaseText(std::string_view text) {
    std::string out(text);
    LowerAsciiLetters(out);
    if (!out.empty()) out[0] = AsciiUpper(out[0]);
    // One pass in place is enough, as raising a letter makes no separator: "MY file-name.TXT" ends
    // as "My File-Name.Txt".
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (kTitleSeparators.find(out[i]) != std::string_view::npos) out[i + 1] = AsciiUpper(out[i + 1]);
    return out;
}

}  // namespace brx
