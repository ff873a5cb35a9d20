#pragma once
// Which sort key a grid column sorts its list by, the same for the file list and the preview.
#include "filelist/list_order.h"
#include "ui/grid/grid_columns.h"

namespace brx::ui {

constexpr TSortKey SortKeyOfColumn(int columnId) {
    switch (columnId) {
        case gcPath: return skDir;
        case gcName: return skBaseName;
        case gcExtension: return skExtension;
        case gcSize: return skSize;
        case gcAttributes: return skAttributes;
        case gcWritten: return skWritten;
        case gcAccessed: return skAccessed;
        case gcCreated: return skCreated;
        default: return skIndex;  // the icon column sorts nothing
    }
}

}  // namespace brx::ui
