#pragma once
// Edits of files that other programs share with Brixtol: the default-application list
// (mimeapps.list) and Thunar's list of custom actions (uca.xml). Only Brixtol's own lines and
// elements are added or removed; everything else stays as it was, byte for byte.
#include <optional>
#include <string>
#include <vector>

namespace brx::setup {

// mimeapps.list text with key=value in [group], replacing an earlier value of key; the group is
// made at the end when missing.
std::string SetIniValue(const std::string& text, const std::string& group, const std::string& key,
                        const std::string& value);
// The text without key in [group] while its value is still value (with or without a final
// ';'); a value that another program has put there stays.
std::string RemoveIniValueIf(const std::string& text, const std::string& group,
                             const std::string& key, const std::string& value);

// uca.xml text with the <action> element whose <unique-id> is id replaced by action (or added
// before </actions>); an empty or missing file becomes a list holding just that action. A text
// that is no list of actions gives nothing: it is never replaced.
std::optional<std::string> MergeThunarAction(const std::string& text, const std::string& id,
                                             const std::string& action);
// The text without the <action> element whose <unique-id> is id.
std::string RemoveThunarAction(const std::string& text, const std::string& id);

// The <action> elements of a uca.xml text, each with its line feed, and their unique-ids.
struct ThunarAction {
    std::string id;
    std::string element;
};
std::vector<ThunarAction> ThunarActions(const std::string& text);

}  // namespace brx::setup
