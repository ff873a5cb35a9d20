/*
 * Builds the sentence that tells what happens to one record's file. RowTipText tries its cases in
 * order: a reason to leave the file alone wins, no conflict gives an empty text, then comes the
 * outcome with the Trash, and last the conflict suffix that SuffixStart finds.
 */
#include "ui/preview/row_tip_text.h"

namespace brx::ui {

namespace {

// Where the "#n" suffix of a base name starts, or npos.
std::size_t SuffixStart(std::string_view baseName) {
    const std::size_t hash = baseName.rfind('#');
    // A "#" counts only with nothing but digits behind it, at least one: "a#b" has no suffix,
    // "a#b#12" has one at index 3.
    if (hash == std::string_view::npos || hash + 1 == baseName.size()) return std::string::npos;
    for (std::size_t i = hash + 1; i < baseName.size(); ++i)
        if (baseName[i] < '0' || baseName[i] > '9') return std::string::npos;
    return hash;
}

}  // namespace

std::string RowTipText(const TBrxPrevFile& record, bool recycleOnConflict, InTheWayOf inTheWay) {
    if (!record.Reason.empty()) return "Left alone: " + std::string(record.Reason);
    if (!record.Conflict) return {};
    if (recycleOnConflict) {
        switch (inTheWay) {
            case InTheWayOf::MakesWay:
                return record.FileName() + " is a file of this renaming and moves away first: nothing goes to the Trash";
            case InTheWayOf::TakenFirst:
                return "Another file of this renaming is given the name " + record.FileName() +
                       " first: this file is left as it is";
            case InTheWayOf::Stranger: return record.FileName() + " exists and goes to the Trash";
        }
    }
    const std::size_t suffix = SuffixStart(record.BaseName);
    if (suffix == std::string::npos) return record.FileName() + " exists";
    // "photo#2" with the extension "jpg" gives "photo.jpg exists: #2 is added".
    std::string name = record.BaseName.substr(0, suffix);
    if (!record.Extension.empty()) name += "." + record.Extension;
    return name + " exists: " + record.BaseName.substr(suffix) + " is added";
}

}  // namespace brx::ui
