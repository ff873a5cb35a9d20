// The preview record and the preview list.
#include <algorithm>

#include "engine/preview/preview.h"

namespace brx {

std::string TBrxPrevFile::FileName() const { return JoinFileName(BaseName, Extension); }

std::string TBrxPrevFile::NewPath() const { return JoinPath(Dir, FileName()); }

// index must be below Count(); the records after it move down one, so positions held elsewhere go
// stale.
void TBrxPrevFiles::Delete(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TBrxPrevFiles::Contains(const TBrxPrevFile& record) const {
    return std::any_of(items_.begin(), items_.end(), [&](const TBrxPrevFile& r) {
        // Comparing the parts first means the joined names are formed only for records of the same
        // Dir whose parts differ.
        return r.Dir == record.Dir &&
               ((r.BaseName == record.BaseName && r.Extension == record.Extension) ||
                r.FileName() == record.FileName());
    });
}

}  // namespace brx
