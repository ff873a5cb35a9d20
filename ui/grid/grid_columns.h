#pragma once
// The nine columns of the file grids: their captions in the header, in the "&Columns"
// menu and in the "S&ort list" menu, and the design widths of the two kinds of window.
#include <array>

#include "settings/stored_settings.h"

namespace brx::ui {

enum GridColumn : int {
    gcIcon = 0,
    gcPath = 1,
    gcName = 2,
    gcExtension = 3,
    gcSize = 4,
    gcAttributes = 5,
    gcWritten = 6,
    gcAccessed = 7,
    gcCreated = 8,
};

// The preview's two columns besides the layout's nine, outside the stored layout: the file's
// name now, beside the new one, and what happens to the file. Ids beyond any layout kind.
inline constexpr int gcOldName = 100;
inline constexpr int gcNote = 101;
inline constexpr const char* kOldNameHeader = "Old name";
inline constexpr const char* kNoteHeader = "What happens";
inline constexpr int kOldNameColumnWidth = 120;
inline constexpr int kNoteColumnWidth = 220;
// The moment a photo or video was taken, from the file's own tags: hidden in every new grid,
// shown through the "&Columns" menu, outside the stored layout too, last in the grid.
inline constexpr int gcTaken = 102;
inline constexpr const char* kTakenHeader = "Taken";
inline constexpr const char* kTakenMenuCaption = "&Taken";
inline constexpr const char* kTakenSortCaption = "&9: Taken";
inline constexpr int kTakenColumnWidth = 120;

inline constexpr std::array<const char*, kColumnCount> kColumnHeaders = {
    "", "Path", "Name", "Ext", "Size", "Attrib", "Written to", "Accessed last", "Created"};
inline constexpr std::array<const char*, kColumnCount> kColumnMenuCaptions = {
    "&Icon", "&Path", "&Name", "&Extension", "&Size", "&Attributes", "&Written to",
    "Accessed &last", "&Created"};
// Tags 1..8 of the sort menu, at index tag - 1.
inline constexpr std::array<const char*, kColumnCount - 1> kSortMenuCaptions = {
    "&1: Path", "&2: Name", "&3: Extension", "&4: Size", "&5: Attributes", "&6: Written to",
    "&7: Accessed last", "&8: Created"};

inline constexpr ColumnWidths kFileListColumnWidths = {18, 120, 80, 40, 65, 50, 80, 80, 80};
inline constexpr ColumnWidths kPreviewColumnWidths = {18, 80, 70, 35, 95, 95, 64, 64, 64};
// The width a column gets when it is shown again.
inline constexpr int kDefaultColumnWidth = 64;
inline constexpr int kGridRowHeight = 18;

}  // namespace brx::ui
