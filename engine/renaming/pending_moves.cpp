#include "engine/renaming/pending_moves.h"

#include <algorithm>

#include "base/path_split.h"
#include "platform/process.h"

namespace brx {

namespace {

constexpr std::size_t kSeveral = static_cast<std::size_t>(-1);  // more than one record names the file

}  // namespace

std::string SetAsidePrefix(std::uint64_t pid) { return ".brixtol-" + std::to_string(pid) + "-"; }

bool IsSetAsideName(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    constexpr std::string_view kStart = ".brixtol-";
    if (!name.starts_with(kStart)) return false;
    const std::string_view rest = name.substr(kStart.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

PendingMoves::PendingMoves(const TBrxFiles& files, const TBrxPrevFiles& records, std::uint8_t transport,
                           FileSystem& fs)
    : files_(files), records_(records), transport_(transport), fs_(fs) {}

// Only records that will try to move their file away count: a copy leaves its source, and
// busy records (or names the preview refused) may well not move at all. A file that two
// records name (the list holds it twice) is never set aside: the one that moves it first
// takes it, and what stands at its path afterwards is no longer the other one's file.
void PendingMoves::IndexMovers() {
    indexed_ = true;
    if (transport_ == tpCopy) return;
    for (std::size_t p = 0; p < records_.Count(); ++p) {
        const TBrxPrevFile& record = records_.Items(p);
        if (record.Busy || record.Index < 0 || static_cast<std::size_t>(record.Index) >= files_.Count()) continue;
        std::string oldPath = files_.Items(static_cast<std::size_t>(record.Index)).FullPath();
        if (oldPath == record.NewPath()) continue;
        auto [at, added] = moverAt_.try_emplace(std::move(oldPath), p);
        if (!added) at->second = kSeveral;
    }
}

// The folder of path as a file of its own (the "/." follows a symbolic link).
static std::string FolderItself(std::string_view path) { return std::string(FolderOf(path)) + "/."; }

std::unordered_map<std::string, std::size_t>::iterator PendingMoves::MoverOfSameEntry(const std::string& path) {
    if (!identitiesIndexed_) {
        identitiesIndexed_ = true;
        for (const auto& [moverPath, position] : moverAt_) {
            const FileIdentity& identity = files_.Items(static_cast<std::size_t>(records_.Items(position).Index)).Identity;
            if (!identity.Known()) continue;
            auto [at, added] = moverPathOf_.try_emplace(identity, moverPath);
            if (!added) at->second.clear();  // two records name one file: neither is meant
        }
    }
    const FileIdentity identity = fs_.Identify(path);
    if (!identity.Known()) return moverAt_.end();
    const auto found = moverPathOf_.find(identity);
    if (found == moverPathOf_.end() || found->second.empty()) return moverAt_.end();
    const std::string& own = found->second;
    if (FileNameOf(own) != FileNameOf(path) || !fs_.Identify(FolderItself(own)).Known() ||
        fs_.Identify(FolderItself(own)) != fs_.Identify(FolderItself(path)))
        return moverAt_.end();
    return moverAt_.find(own);
}

bool PendingMoves::SetAside(const std::string& path, std::size_t current) {
    if (!indexed_) IndexMovers();
    auto mover = moverAt_.find(path);
    if (mover == moverAt_.end()) mover = MoverOfSameEntry(path);
    if (mover == moverAt_.end() || mover->second == kSeveral || mover->second <= current) return false;
    const std::string dir(FolderOf(path));
    const std::string prefix = SetAsidePrefix(ProcessId());
    for (;;) {
        std::string temporary = JoinPath(dir, prefix + std::to_string(nextTemporary_++));
        if (fs_.MoveNoReplace(path, temporary)) {
            aside_.emplace(mover->second, std::move(temporary));
            moverAt_.erase(mover);
            return true;
        }
        if (!fs_.Exists(temporary)) return false;  // failed for another reason than a taken name
    }
}

const std::string* PendingMoves::AsideAt(std::size_t position) const {
    const auto at = aside_.find(position);
    return at == aside_.end() ? nullptr : &at->second;
}

std::vector<std::size_t> PendingMoves::AsideAfter(std::size_t position) const {
    std::vector<std::size_t> later;
    for (const auto& [p, temporary] : aside_)
        if (p > position) later.push_back(p);
    std::sort(later.begin(), later.end());
    return later;
}

bool PendingMoves::AnyAsideFrom(std::size_t position) const {
    return std::any_of(aside_.begin(), aside_.end(), [position](const auto& at) { return at.first >= position; });
}

}  // namespace brx
