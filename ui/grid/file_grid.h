#pragma once
// The grid of the file list and preview windows: a virtual table of file records with the
// nine columns that the user shows, hides, moves and sizes, the "&Columns" and "S&ort list"
// menus, sorting by a double click on a header, and marking of one contiguous block of
// whole rows.
//
// The owner supplies the rows (GridSource), the icon cache, the column layout to show and
// what sorting by a column means for its list (SortByColumn); after changing its list it
// calls RefreshRows, and it takes the layout back (ColumnLayout) when it closes.
#include <cstddef>
#include <functional>
#include <optional>

#include <QTableView>

#include "settings/stored_settings.h"
#include "ui/grid/file_grid_model.h"

class QMenu;
class QAction;

namespace brx::ui {

class GridCellDelegate;

// The marked rows, as 0-based record positions first..last.
struct RowRange {
    std::size_t First = 0;
    std::size_t Last = 0;
    std::size_t Size() const { return Last - First + 1; }
    bool operator==(const RowRange&) const = default;
};

// The column layout the grids of all windows share: the stored one at the start (none when
// none was stored or it was damaged), then the one of the window closed last. The owner of
// the windows keeps it and stores it at shutdown.
using SharedColumnLayout = std::optional<ColumnLayoutWords>;

// The shared layout, or the design layout of a window with these widths when there is none.
inline ColumnLayoutWords LayoutOrDesign(const SharedColumnLayout& shared, const ColumnWidths& designWidths) {
    return shared ? *shared : DefaultColumnLayout(designWidths);
}

class FileGrid : public QTableView {
    Q_OBJECT
public:
    FileGrid(const GridSource& source, IconCache& icons, const ColumnLayoutWords& layout,
             QWidget* parent = nullptr);

    // Sorts the owner's list by a column id 1..8 (the icon column sorts nothing), ascending
    // or descending, then the owner refreshes. Set by the owner: the list window and the
    // preview map ids to keys of their own lists. A sort by the column sorted last turns its
    // order over; the header's sort indicator shows the order.
    std::function<void(int columnId, bool descending)> SortByColumn;
    // Reads what the "Taken" column shows before it is shown; false (refused) leaves it hidden.
    // Sorting by it is the owner's SortByColumn with gcTaken, which reads them itself.
    std::function<bool()> PrepareTaken;
    bool TakenShown() const { return model_->TakenShown(); }
    // The column sorted last (0: none since the grid was made) and its order.
    int SortedColumnId() const { return sortedColumnId_; }
    bool SortedDescending() const { return sortedDescending_; }

    // The column of this layout kind takes the width the other columns leave in the window,
    // never less than its own (the design's or the user's): the preview's new names.
    void SetStretchColumn(int columnId);

    // What a row's tool tip says besides a cut cell text (the preview's conflicts); set by
    // the owner, empty for nothing; row may lie beyond the owner's records.
    void SetRowToolTip(std::function<QString(std::size_t row)> tip);
    GridCellDelegate* CellDelegate() const { return delegate_; }

    QMenu* ColumnsMenu() const { return columnsMenu_; }  // "&Columns"
    QMenu* SortMenu() const { return sortMenu_; }        // "S&ort list"

    // The layout as it stands: shown words in display order, each with its column's width
    // now, then the hidden words.
    ColumnLayoutWords ColumnLayout() const;
    int ColumnCount() const { return model_->columnCount(); }
    // The column id shown at display position gridColumn.
    int ColumnIdAt(int gridColumn) const;

    // Shows or hides the column of this id; the last shown column stays. The "Taken" column
    // comes and goes by itself, outside the layout.
    void ToggleColumn(int columnId);
    // Sorts by the sort menu's tag 1..8, or gcTaken.
    void SortByMenuTag(int tag);
    // The header has moved a column from display position from to position to (the user
    // dragged it): the marked rows are marked again over the whole width.
    void RemarkAfterColumnMove(int from, int to);
    // A double click on the header at this grid column: sorts by its column.
    void SortByHeaderColumn(int gridColumn);
    // The grid column under x of the header (scrolling included), found from the widths
    // alone, so that a point next to a column border counts too; -1 right of the last one.
    int HeaderColumnAt(int x) const;

    // After the owner's list changed: the row count follows it, every visible cell is
    // drawn anew, the marking keeps its row numbers as far as the rows still exist.
    void RefreshRows();

    // The marked block; the first row when nothing is marked.
    RowRange Marked() const;
    // Marks rows first..last (clipped to the rows there are) over the whole width.
    void MarkRows(std::size_t first, std::size_t last);

signals:
    // The marking or the rows changed: the owner updates its status bar.
    void MarkingChanged();

protected:
    // A press below the last row leaves the marking alone: there is always a marked row.
    void mousePressEvent(QMouseEvent* event) override;
    // A double click anywhere on the header sorts, never resizes a column.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new font gives the rows a new height.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The font's line height and a little air, the design's 18 pixels the least: a larger font
    // in fixed 18-pixel rows cut off the underscores of names.
    void ApplyRowHeight();
    // Model, section widths (0: the default width) and menu ticks; the marking stays.
    void ApplyLayout(const ColumnLayoutWords& layout);
    // The note columns: "Old name" and "What happens" just after the name column (at the
    // end without it), where the eye is.
    // "Taken" last, with its width.
    void PlaceNoteColumns();
    void ToggleTaken();
    // The stretch column's logical section, or -1 when it is not shown.
    int StretchSection() const;
    // Widens (or narrows back) the stretch column to fill the viewport.
    void FitStretchColumn();
    void ShowSortIndicator();

    FileGridModel* model_;
    GridCellDelegate* delegate_;
    QMenu* columnsMenu_;
    QMenu* sortMenu_;
    QAction* columnActions_[kColumnCount] = {};
    QAction* takenAction_ = nullptr;
    int sortedColumnId_ = 0;
    bool sortedDescending_ = false;
    int stretchColumnId_ = -1;
    int stretchOwnWidth_ = 0;  // the stretch column's width of its own, without the fill
    bool fitting_ = false;     // the grid resizes the stretch column itself
};

}  // namespace brx::ui
