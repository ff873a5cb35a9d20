#pragma once
// Which key of the preview list a grid column sorts by. The preview's keys count the times
// in the other direction than the columns do: the "Written to" column (6) sorts by the
// last-write time (key 8), "Created" (8) by the creation time (key 6).
#include "engine/preview.h"
#include "ui/grid/grid_columns.h"

namespace brx::ui {

constexpr TPrevSortKey PreviewSortKey(int columnId) {
    switch (columnId) {
        case gcPath: return psDir;
        case gcName: return psBaseName;
        case gcExtension: return psExtension;
        case gcSize: return psSize;
        case gcAttributes: return psAttributes;
        case gcWritten: return psWritten;
        case gcAccessed: return psAccessed;
        case gcCreated: return psCreated;
        default: return psIndex;
    }
}

}  // namespace brx::ui
