#include "setup/toolbox/manifest.h"

#include <sstream>

#include "platform/atomic_write.h"
#include "platform/held_folder.h"
#include "platform/trusted_file.h"

namespace brx::setup {

Manifest::Manifest(std::string target) : target_(std::move(target)) {}

void Manifest::Add(std::string kind, std::vector<std::string> fields) {
    for (const ManifestItem& item : items_)
        if (item.kind == kind && item.fields == fields) return;
    items_.push_back({std::move(kind), std::move(fields)});
}

std::vector<ManifestItem> Manifest::Items(const std::string& kind) const {
    std::vector<ManifestItem> found;
    for (const ManifestItem& item : items_)
        if (item.kind == kind) found.push_back(item);
    return found;
}

std::string Manifest::Text() const {
    std::string text = std::string(kManifestHeading) + "\n" + kItemTarget + "\t" + target_ + "\n";
    for (const ManifestItem& item : items_) {
        text += item.kind;
        for (const std::string& f : item.fields) text += "\t" + f;
        text += "\n";
    }
    return text;
}

std::optional<Manifest> Manifest::Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kManifestHeading) return std::nullopt;
    Manifest manifest;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t')) fields.push_back(field);
        if (fields.empty()) continue;
        std::string kind = fields.front();
        fields.erase(fields.begin());
        // The target line goes to target_ and not to items_; otherwise Text would write it twice
        // after a round trip.
        if (kind == kItemTarget)
            manifest.target_ = fields.empty() ? "" : fields.front();
        else
            manifest.Add(std::move(kind), std::move(fields));
    }
    return manifest;
}

OpResult Manifest::Save() const {
    const std::string text = Text();
    // Every line break must be one the manifest made itself, and so must every tab.
    std::size_t lines = 2 + items_.size(), tabs = 1;
    // The starting values cover the heading and the target line with its one tab; each item adds
    // one line, and one tab per field. Two items of two fields each give 4 lines and 5 tabs, so a
    // tab inside a path makes 6 and the save fails before anything is written.
    for (const ManifestItem& item : items_) tabs += item.fields.size();
    std::size_t foundLines = 0, foundTabs = 0;
    for (char c : text) {
        foundLines += c == '\n';
        foundTabs += c == '\t';
    }
    if (foundLines != lines || foundTabs != tabs)
        return OpResult::Fail("a path holds a tab or a line break");
    return WriteFileAtomically(target_ + "/" + kManifestName, text);
}

std::optional<WrittenContent> ContentOf(const ManifestItem& item, std::size_t first) {
    if (item.fields.size() != first + 2) return std::nullopt;
    const std::string& size = item.fields[first];
    const std::string& sha = item.fields[first + 1];
    if (size.empty() || size.size() > 19 || size.find_first_not_of("0123456789") != std::string::npos ||
        sha.size() != 64 || sha.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return WrittenContent{std::stoull(size), sha};
}

std::vector<std::string> ContentFields(const WrittenContent& content) {
    return {std::to_string(content.size), content.sha256};
}

std::optional<Manifest> LoadManifest(int folderFd, const std::string& folder) {
    std::string text;
    if (!ReadTrustedFileAt(folderFd, kManifestName, text)) return std::nullopt;
    auto manifest = Manifest::Parse(text);
    if (!manifest || manifest->Target() != folder) return std::nullopt;
    return manifest;
}

std::optional<Manifest> LoadManifest(const std::string& folder) {
    const HeldFolder held(folder);
    return held ? LoadManifest(held.Fd(), folder) : std::nullopt;
}

}  // namespace brx::setup
