/*
 * Edits shared configuration as text: each function takes the whole old text and returns the whole
 * new one, leaving reading and writing to the caller. The INI functions work on split lines and
 * join them again after a change. The Thunar functions do not parse XML; they cut and insert at
 * the positions of literal tags, which NextThunarAction finds one element at a time.
 */
#include "setup/toolbox/merged_files.h"

#include <sstream>
#include <vector>

namespace brx::setup {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Gives each line a line feed, so a last line that had none gains one.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

bool IsGroupLine(const std::string& line) { return !line.empty() && line.front() == '['; }

// The key of a "key=value" line, without the blanks around it.
std::string KeyOf(const std::string& line, std::string* value = nullptr) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || line.empty() || line.front() == '#') return "";
    // Steps back over the blanks before the equals sign: in "text/plain = x" the search starts at
    // the blank and ends on the n, giving the key "text/plain".
    const auto end = line.find_last_not_of(" \t", eq == 0 ? 0 : eq - 1);
    if (value) {
        const auto start = line.find_first_not_of(" \t", eq + 1);
        *value = start == std::string::npos ? "" : line.substr(start);
    }
    return end == std::string::npos ? "" : line.substr(0, end + 1);
}

// The range of the action element holding <unique-id>id</unique-id>: [begin, end).
// Finds the next <action> element at or after from: [begin, end) with its line feed.
bool NextThunarAction(const std::string& text, std::size_t from, std::size_t& begin, std::size_t& end) {
    if ((begin = text.find("<action>", from)) == std::string::npos) return false;
    end = text.find("</action>", begin);
    if (end == std::string::npos) return false;
    end += std::string("</action>").size();
    // Taking the line feed along means that removing an element leaves no blank line behind; it
    // also means that a replacement has to bring its own.
    if (end < text.size() && text[end] == '\n') ++end;
    return true;
}

bool FindThunarAction(const std::string& text, const std::string& id, std::size_t& begin,
                      std::size_t& end) {
    // The tag is matched literally, so an id with blanks inside its tags is not found. Searching
    // one element at a time ties the match to the action that owns the id.
    const std::string marker = "<unique-id>" + id + "</unique-id>";
    for (std::size_t from = 0; NextThunarAction(text, from, begin, end); from = end)
        if (text.substr(begin, end - begin).find(marker) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string SetIniValue(const std::string& text, const std::string& group, const std::string& key,
                        const std::string& value) {
    std::vector<std::string> lines = SplitLines(text);
    const std::string header = "[" + group + "]";
    bool inGroup = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsGroupLine(lines[i])) {
            if (inGroup) {  // the group ends here without the key: add it at its end
                // Index i is the next group's header, so the new line lands just above it, below
                // any blank lines that separated the groups.
                lines.insert(lines.begin() + static_cast<long>(i), key + "=" + value);
                return JoinLines(lines);
            }
            // The header must match exactly; a line with trailing blanks after the bracket counts
            // as another group.
            inGroup = lines[i] == header;
            continue;
        }
        if (inGroup && KeyOf(lines[i]) == key) {
            lines[i] = key + "=" + value;
            return JoinLines(lines);
        }
    }
    // If inGroup is still true, the wanted group is the last one and needs no new header. For key
    // k in group B, "[A]\nx=1\n" becomes "[A]\nx=1\n[B]\nk=v\n", while "[B]\nx=1\n" just gains
    // "k=v\n".
    if (!inGroup) lines.push_back(header);
    lines.push_back(key + "=" + value);
    return JoinLines(lines);
}

std::string RemoveIniValueIf(const std::string& text, const std::string& group,
                             const std::string& key, const std::string& value) {
    std::vector<std::string> lines = SplitLines(text);
    bool inGroup = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsGroupLine(lines[i])) {
            inGroup = lines[i] == "[" + group + "]";
            continue;
        }
        std::string current;
        // The whole value has to match: for a.desktop, both "a.desktop" and "a.desktop;" go, but
        // "a.desktop;b.desktop;" stays because it names another program too.
        if (inGroup && KeyOf(lines[i], &current) == key && (current == value || current == value + ";")) {
            lines.erase(lines.begin() + static_cast<long>(i));
            return JoinLines(lines);
        }
    }
    // With nothing to remove, the original text is returned instead of the joined lines, so not
    // even a missing final line feed changes.
    return text;
}

std::optional<std::string> MergeThunarAction(const std::string& text, const std::string& id,
                                             const std::string& action) {
    std::size_t begin = 0, end = 0;
    // An existing action is replaced in place, which keeps its position in the list and makes
    // repeated merging add no second copy.
    if (FindThunarAction(text, id, begin, end)) return text.substr(0, begin) + action + text.substr(end);
    const auto close = text.rfind("</actions>");
    if (close != std::string::npos) return text.substr(0, close) + action + text.substr(close);
    // Reached only without a closing tag: anything but white space is then content of an unknown
    // form, and the caller gets nothing to write.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) return std::nullopt;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n" + action + "</actions>\n";
}

std::string RemoveThunarAction(const std::string& text, const std::string& id) {
    std::size_t begin = 0, end = 0;
    if (!FindThunarAction(text, id, begin, end)) return text;
    return text.substr(0, begin) + text.substr(end);
}

std::vector<ThunarAction> ThunarActions(const std::string& text) {
    std::vector<ThunarAction> actions;
    std::size_t begin = 0, end = 0;
    for (std::size_t from = 0; NextThunarAction(text, from, begin, end); from = end) {
        std::string element = text.substr(begin, end - begin);
        const std::size_t idBegin = element.find("<unique-id>");
        const std::size_t idEnd = element.find("</unique-id>");
        // An element without a complete id is left out of the result; the loop still moves on to
        // the one after it.
        if (idBegin == std::string::npos || idEnd == std::string::npos || idEnd < idBegin) continue;
        const std::size_t at = idBegin + std::string("<unique-id>").size();
        // The braces evaluate from left to right, so the id is copied out before element is moved
        // away. Swapping the two members would break this.
        actions.push_back({element.substr(at, idEnd - at), std::move(element)});
    }
    return actions;
}

}  // namespace brx::setup
