#include "ui/preview/preview_rows.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace brx::ui {

namespace {

bool Planned(const TBrxPrevFile& record) { return record.Reason.empty(); }

}  // namespace

void PreviewRows::Classify() {
    inTheWay_.clear();
    if (!recycle_) return;
    // The new names of the conflicts, few in any list that is worth renaming.
    struct Claim {
        std::int32_t earliestTaker = -1;  // the first planned record given this name
        std::int32_t mover = -1;          // the record whose file is there now and moves away
        int movers = 0;
    };
    std::unordered_map<std::string, Claim> claims;
    for (std::size_t p = 0; p < records_.Count(); ++p)
        if (const TBrxPrevFile& r = records_.Items(p); r.Conflict && Planned(r)) claims.try_emplace(r.NewPath());
    if (claims.empty()) return;
    for (std::size_t p = 0; p < records_.Count(); ++p) {
        const TBrxPrevFile& r = records_.Items(p);
        if (!Planned(r) || r.Busy || r.Index < 0 || static_cast<std::size_t>(r.Index) >= files_.Count()) continue;
        const std::string newPath = r.NewPath();
        if (const auto at = claims.find(newPath); at != claims.end())
            if (at->second.earliestTaker < 0 || r.Index < at->second.earliestTaker) at->second.earliestTaker = r.Index;
        if (copies_) continue;
        const std::string oldPath = files_.Items(static_cast<std::size_t>(r.Index)).FullPath();
        if (oldPath == newPath) continue;
        if (const auto at = claims.find(oldPath); at != claims.end()) {
            at->second.mover = r.Index;
            ++at->second.movers;
        }
    }
    // The renaming carries the records out in list order: a name an earlier record is given
    // stays taken; the file of a single later or earlier mover is out of the way in time.
    for (std::size_t p = 0; p < records_.Count(); ++p) {
        const TBrxPrevFile& r = records_.Items(p);
        if (!r.Conflict || !Planned(r)) continue;
        const Claim& claim = claims.at(r.NewPath());
        if (claim.earliestTaker >= 0 && claim.earliestTaker < r.Index)
            inTheWay_[r.Index] = InTheWayOf::TakenFirst;
        else if (claim.movers == 1 && claim.mover != r.Index)
            inTheWay_[r.Index] = InTheWayOf::MakesWay;
    }
}

InTheWayOf PreviewRows::InTheWay(const TBrxPrevFile& record) const {
    if (!record.Conflict || inTheWay_.empty()) return InTheWayOf::Stranger;
    const auto at = inTheWay_.find(record.Index);
    return at == inTheWay_.end() ? InTheWayOf::Stranger : at->second;
}

GridRecord PreviewRows::Record(std::size_t index) const {
    const TBrxPrevFile& record = records_.Items(index);
    GridRecord view = GridRecordOf(record);
    if (record.Index >= 0 && static_cast<std::size_t>(record.Index) < files_.Count())
        view.OldName = files_.Items(static_cast<std::size_t>(record.Index)).FileName();
    // A file that makes way is no conflict to be painted red.
    if (view.Conflict && InTheWay(record) == InTheWayOf::MakesWay) view.Conflict = false;
    view.Note = Note(record);
    return view;
}

}  // namespace brx::ui
