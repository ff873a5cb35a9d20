#include "engine/preview/folder_spellings.h"

namespace brx {

void FolderSpellings::Identify(const std::string& dir, std::string& spelling) {
    const FileIdentity folder = fs_.Identify(dir + "/.");
    if (!folder.Known()) return;
    const auto [first, isFirst] = first_.try_emplace(folder, dir);
    if (!isFirst) spelling = first->second;
}

const std::string& FolderSpellings::SpellingOf(std::string_view dir) {
    auto [at, added] = spellingOf_.try_emplace(std::string(dir));
    if (!added) return at->second;
    // While all paths have one folder, no spelling can differ: the disk is asked from the
    // second folder on, then for the first one too.
    if (spellingOf_.size() == 1) return at->second;
    if (spellingOf_.size() == 2)
        for (auto& [other, spelling] : spellingOf_)
            if (other != at->first) Identify(other, spelling);
    Identify(at->first, at->second);
    return at->second;
}

std::string_view FolderSpellings::Respelled(std::string_view path, std::size_t slash) {
    const std::string_view dir = path.substr(0, slash == 0 ? 1 : slash);
    if (!lastSpelling_ || dir != lastDir_) {
        lastSpelling_ = &SpellingOf(dir);
        lastDir_.assign(dir);
    }
    if (lastSpelling_->empty()) return path;
    respelled_.assign(*lastSpelling_);
    if (respelled_.back() != '/') respelled_ += '/';
    respelled_.append(path.substr(slash + 1));
    return respelled_;
}

}  // namespace brx
