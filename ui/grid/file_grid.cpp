/*
 * Shows a list as a table whose columns can be moved, sized, hidden and sorted by, with one block
 * of rows marked. The column layout is an array of words, shown columns first: ApplyLayout puts it
 * into the model and header, and ColumnLayout reads it back from what the header shows now.
 * Showing or hiding a column reads the layout, changes it and applies it again, so widths and
 * positions set by dragging survive. The sort menu and a double click on the header meet in
 * SortByMenuTag, which leaves the sorting to the owner's callback. Applying a layout and
 * refreshing rows save the marking first and restore it afterwards.
 */
#include "ui/grid/file_grid.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "ui/grid/grid_cell_delegate.h"
#include "ui/grid/grid_columns.h"

namespace brx::ui {

FileGrid::FileGrid(const GridSource& source, IconCache& icons, const ColumnLayoutWords& layout, QWidget* parent)
    : QTableView(parent),
      model_(new FileGridModel(source, icons, this)),
      delegate_(new GridCellDelegate(this)),
      columnsMenu_(new QMenu(QStringLiteral("&Columns"), this)),
      sortMenu_(new QMenu(QStringLiteral("S&ort list"), this)) {
    setModel(model_);
    setAccessibleName(QStringLiteral("Files"));
    setItemDelegate(delegate_);
    setTextElideMode(Qt::ElideNone);  // a long text is clipped at the cell's edge
    setTabKeyNavigation(false);       // Tab leads on to the window's next control
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Fixed row heights: the view never measures rows, whatever the list's length.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    ApplyRowHeight();

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setSectionsClickable(false);  // a click marks rows, never a column
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(4);
    columns->setDefaultSectionSize(kDefaultColumnWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { RemarkAfterColumnMove(from, to); });
    // The user sizing the stretch column gives it a width of its own.
    connect(columns, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // The fitting_ flag tells the grid's own widening from a drag by the user. Without it the
        // filled width would be taken as the column's own width, and the column would not narrow
        // again when the window shrinks.
        if (!fitting_ && logical == StretchSection()) stretchOwnWidth_ = size;
    });
    // Mouse events of the header arrive at its viewport, so the filter has to sit there to see the
    // double clicks.
    columns->viewport()->installEventFilter(this);

    for (std::uint8_t id = 0; id < kColumnCount; ++id) {
        QAction* action = columnsMenu_->addAction(QString::fromLatin1(kColumnMenuCaptions[id]));
        action->setCheckable(true);
        action->setData(id);
        // Connected to triggered, which setChecked does not emit: ApplyLayout can set the ticks
        // without toggling columns again.
        connect(action, &QAction::triggered, this, [this, id] { ToggleColumn(id); });
        columnActions_[id] = action;
    }
    columnsMenu_->addSeparator();
    takenAction_ = columnsMenu_->addAction(tr(kTakenMenuCaption));
    takenAction_->setCheckable(true);
    takenAction_->setData(gcTaken);
    connect(takenAction_, &QAction::triggered, this, [this] { ToggleTaken(); });
    sortMenu_->menuAction()->setStatusTip(QStringLiteral("Sort files in file list"));
    // Tags start at 1 because the icon column has no sort entry; the captions array starts with
    // tag 1, hence the index tag - 1.
    for (int tag = 1; tag < static_cast<int>(kColumnCount); ++tag) {
        QAction* action = sortMenu_->addAction(
            QString::fromLatin1(kSortMenuCaptions[static_cast<std::size_t>(tag - 1)]));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { SortByMenuTag(tag); });
    }
    QAction* sortTaken = sortMenu_->addAction(tr(kTakenSortCaption));
    sortTaken->setData(gcTaken);
    connect(sortTaken, &QAction::triggered, this, [this] { SortByMenuTag(gcTaken); });

    // Has to come after setModel, which gives the view a new selection model; a connection to an
    // earlier one would be lost.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileGrid::MarkingChanged);
    // Needs the menu actions made above, since it sets their ticks.
    ApplyLayout(layout);
    MarkRows(0, 0);
}

// Walks the header from left to right and writes one word for each layout column it meets. The low
// 16 bits come from the model's word, the width goes into the high 16 bits: a column 120 pixels
// wide adds 120 << 16, or 0x780000.
ColumnLayoutWords FileGrid::ColumnLayout() const {
    const ColumnLayoutWords& layout = model_->Layout();
    const QHeaderView* header = horizontalHeader();
    const int shown = model_->LayoutColumnCount();
    const int stretch = StretchSection();
    ColumnLayoutWords words = layout;
    std::size_t at = 0;
    // The note columns belong to no layout word; the stretch column keeps its own width.
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= shown) continue;
        // The width on screen may include the fill; storing that would carry one window's spare
        // room into the next layout.
        const int size = logical == stretch ? stretchOwnWidth_ : header->sectionSize(logical);
        const auto width = static_cast<std::uint16_t>(std::clamp(size, 0, 0xFFFF));
        words[at++] = (layout[static_cast<std::size_t>(logical)] & 0xFFFF) | (std::uint32_t{width} << 16);
    }
    // Hidden words stay behind the shown ones in their old order, with the default width.
    for (std::size_t i = static_cast<std::size_t>(shown); i < kColumnCount; ++i)
        words[i] = (layout[i] & 0xFFFF) | (std::uint32_t{kDefaultColumnWidth} << 16);
    return words;
}

int FileGrid::ColumnIdAt(int gridColumn) const {
    return model_->ColumnIdAt(horizontalHeader()->logicalIndex(gridColumn));
}

// Makes logical and display order agree for the layout columns, then sets widths, ticks, fill and
// sort indicator. The marking is read before SetLayout, because a model reset clears the
// selection.
void FileGrid::ApplyLayout(const ColumnLayoutWords& layout) {
    const RowRange marked = Marked();
    model_->SetLayout(layout);
    QHeaderView* header = horizontalHeader();
    {
        // The header keeps its own display order across a reset; the layout is the order now.
        const QSignalBlocker quiet(header);
        // Settles the positions from left to right; a later move starts right of those already
        // settled and leaves them in place. With signals blocked, RemarkAfterColumnMove does not
        // run for each move; MarkRows at the end does it once.
        for (int i = 0; i < model_->columnCount(); ++i)
            if (header->visualIndex(i) != i) header->moveSection(header->visualIndex(i), i);
        PlaceNoteColumns();
    }
    {
        const QSignalBlocker quiet(header);
        for (int i = 0; i < model_->LayoutColumnCount(); ++i) {
            const std::uint16_t width = ColumnWidth(layout[static_cast<std::size_t>(i)]);
            header->resizeSection(i, width > 0 ? width : kDefaultColumnWidth);
        }
        // Must precede FitStretchColumn, which uses this value as the column's least width.
        if (const int stretch = StretchSection(); stretch >= 0) stretchOwnWidth_ = header->sectionSize(stretch);
    }
    for (std::size_t i = 0; i < kColumnCount; ++i)
        columnActions_[ColumnId(layout[i])]->setChecked(ColumnShown(layout[i]));
    takenAction_->setChecked(model_->TakenShown());
    FitStretchColumn();
    ShowSortIndicator();
    MarkRows(marked.First, marked.Last);
}

// Relies on the model's column order: layout columns, then the two note columns if there are any,
// then "Taken" if shown. With 5 layout columns and all three extras, "Taken" is section 7 and the
// notes are 5 and 6; if the name is at position 1, the notes move to positions 2 and 3.
void FileGrid::PlaceNoteColumns() {
    QHeaderView* header = horizontalHeader();
    const int first = model_->LayoutColumnCount();
    int notesEnd = model_->columnCount();
    if (model_->TakenShown()) {
        --notesEnd;
        header->resizeSection(notesEnd, kTakenColumnWidth);
        header->moveSection(header->visualIndex(notesEnd), notesEnd);
    }
    if (notesEnd <= first) return;
    header->resizeSection(first, kOldNameColumnWidth);
    header->resizeSection(first + 1, kNoteColumnWidth);
    int name = -1;
    for (int i = 0; i < first; ++i)
        if (model_->ColumnIdAt(i) == gcName) name = i;
    if (name < 0) return;
    header->moveSection(header->visualIndex(first), header->visualIndex(name) + 1);
    header->moveSection(header->visualIndex(first + 1), header->visualIndex(first) + 1);
}

int FileGrid::StretchSection() const {
    if (stretchColumnId_ < 0) return -1;
    for (int i = 0; i < model_->LayoutColumnCount(); ++i)
        if (model_->ColumnIdAt(i) == stretchColumnId_) return i;
    return -1;
}

void FileGrid::SetStretchColumn(int columnId) {
    stretchColumnId_ = columnId;
    // Takes the present width as the column's own before the fill changes it.
    if (const int stretch = StretchSection(); stretch >= 0) stretchOwnWidth_ = horizontalHeader()->sectionSize(stretch);
    FitStretchColumn();
}

void FileGrid::FitStretchColumn() {
    const int stretch = StretchSection();
    if (stretch < 0) return;
    QHeaderView* header = horizontalHeader();
    int others = 0;
    for (int i = 0; i < model_->columnCount(); ++i)
        if (i != stretch && !header->isSectionHidden(i)) others += header->sectionSize(i);
    // With a viewport of 600 and 350 taken by the other columns, the fill is 250: an own width of
    // 200 grows to 250, while one of 300 stays and the grid scrolls sideways.
    const int fill = viewport()->width() - others;
    fitting_ = true;
    header->resizeSection(stretch, std::max(stretchOwnWidth_, fill));
    fitting_ = false;
}

void FileGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitStretchColumn();
}

void FileGrid::ShowSortIndicator() {
    QHeaderView* header = horizontalHeader();
    int section = -1;
    // An id of 0 means not sorted yet, so the loop is skipped. If the sorted column is hidden,
    // section stays -1 and the indicator goes away, but the order is remembered.
    for (int i = 0; sortedColumnId_ != 0 && i < model_->columnCount(); ++i)
        if (model_->ColumnIdAt(i) == sortedColumnId_) section = i;
    header->setSortIndicatorShown(section >= 0);
    if (section >= 0) header->setSortIndicator(section, sortedDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FileGrid::ToggleColumn(int columnId) {
    ColumnLayoutWords words = ColumnLayout();
    const auto p = static_cast<std::size_t>(
        std::find_if(words.begin(), words.end(),
                     [&](std::uint32_t w) { return ColumnId(w) == columnId; }) -
        words.begin());
    if (p >= kColumnCount) return;
    const auto id = static_cast<std::uint8_t>(columnId);
    const std::size_t shown = ShownColumnCount(words);
    auto first = words.begin();
    if (!ColumnShown(words[p])) {
        // Shown again at the right end of the shown columns, with the default width.
        words[p] = ColumnWord(id, true, 0);
        // Moves the word to the end of the shown block. With 5 shown words and the hidden one at
        // index 7, it lands at index 5, and those at 5 and 6 move up by one.
        std::rotate(first + static_cast<std::ptrdiff_t>(shown), first + static_cast<std::ptrdiff_t>(p),
                    first + static_cast<std::ptrdiff_t>(p) + 1);
    } else {
        if (shown == 1) {
            // The click has already cleared the tick, so it is set again.
            columnActions_[id]->setChecked(true);  // the last shown column stays
            return;
        }
        words[p] = ColumnWord(id, false, 0);
        // Moves the word to the very end and closes the gap, which keeps the shown words together
        // in front.
        std::rotate(first + static_cast<std::ptrdiff_t>(p), first + static_cast<std::ptrdiff_t>(p) + 1,
                    words.end());
    }
    ApplyLayout(words);
}

void FileGrid::ToggleTaken() {
    const bool show = !model_->TakenShown();
    if (show && PrepareTaken && !PrepareTaken()) {
        // The click has already set the tick; a refusal takes it back.
        takenAction_->setChecked(false);
        return;
    }
    // Read before SetTakenShown changes the model's columns, while header and model still agree on
    // widths and positions.
    const ColumnLayoutWords words = ColumnLayout();
    model_->SetTakenShown(show);
    ApplyLayout(words);
}

void FileGrid::ApplyRowHeight() {
    // A font 15 pixels high gives 15 + 4 = 19, just above the design's 18; smaller fonts keep 18.
    verticalHeader()->setDefaultSectionSize(std::max(kGridRowHeight, fontMetrics().height() + 4));
}

void FileGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyRowHeight();
}

void FileGrid::SortByMenuTag(int tag) {
    if (!SortByColumn || ((tag < gcPath || tag > gcCreated) && tag != gcTaken)) return;
    // The first sort by a column is ascending, the second in a row descending, the third ascending
    // again; another column starts ascending.
    const bool descending = tag == sortedColumnId_ && !sortedDescending_;
    SortByColumn(tag, descending);
    sortedColumnId_ = tag;
    sortedDescending_ = descending;
    ShowSortIndicator();
}

void FileGrid::RemarkAfterColumnMove(int, int) {
    const RowRange marked = Marked();
    MarkRows(marked.First, marked.Last);
}

void FileGrid::SortByHeaderColumn(int gridColumn) {
    if (gridColumn < 0 || gridColumn >= model_->columnCount()) return;
    const int id = ColumnIdAt(gridColumn);
    if (id != gcIcon) SortByMenuTag(id);
}

// Adds up widths in display order, starting left of the viewport by the scroll offset. With offset
// 30 and widths 100 and 50, the right edges are 70 and 120: x = 70 belongs to column 1, and x =
// 120 gives -1, which SortByHeaderColumn ignores.
int FileGrid::HeaderColumnAt(int x) const {
    const QHeaderView* header = horizontalHeader();
    int right = -header->offset();
    for (int column = 0; column < model_->columnCount(); ++column) {
        right += header->sectionSize(header->logicalIndex(column));
        if (x < right) return column;
    }
    return -1;
}

bool FileGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        SortByHeaderColumn(HeaderColumnAt(click->position().toPoint().x()));
        // Reports the event as handled, so the header does not act on the double click too.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void FileGrid::SetRowToolTip(std::function<QString(std::size_t row)> tip) {
    delegate_->RowToolTip = [tip = std::move(tip)](int row) {
        // The row is checked before the cast, which would turn a negative one into a huge
        // position.
        return tip && row >= 0 ? tip(static_cast<std::size_t>(row)) : QString();
    };
}

void FileGrid::mousePressEvent(QMouseEvent* event) {
    if (indexAt(event->position().toPoint()).isValid())
        QTableView::mousePressEvent(event);
    else
        event->accept();
}

void FileGrid::RefreshRows() {
    const RowRange marked = Marked();
    model_->RefreshRows();
    // Marks again only if the refresh has left no selection. If rows 8 to 9 were marked and 5 rows
    // remain, MarkRows clips this to the last row, 4.
    if (!selectionModel()->hasSelection()) MarkRows(marked.First, marked.Last);
}

RowRange FileGrid::Marked() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        const auto row = static_cast<std::size_t>(current.isValid() ? current.row() : 0);
        return {row, row};
    }
    // The selection may consist of several ranges, for instance after a column move; the result
    // spans from the topmost to the bottommost row.
    int top = selection.first().top(), bottom = selection.first().bottom();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    return {static_cast<std::size_t>(top), static_cast<std::size_t>(bottom)};
}

void FileGrid::MarkRows(std::size_t first, std::size_t last) {
    const auto lastRow = static_cast<std::size_t>(model_->rowCount() - 1);
    first = std::min(first, lastRow);
    // A last row before first is raised to first, so at least one row is marked: with 10 rows, 8
    // to 20 becomes 8 to 9, and 5 to 2 becomes row 5 alone.
    last = std::clamp(last, first, lastRow);
    const int lastColumn = model_->columnCount() - 1;
    const QModelIndex top = model_->index(static_cast<int>(first), 0);
    // NoUpdate moves the current cell without touching the selection, which the next call then
    // replaces in one step.
    selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
    selectionModel()->select(
        QItemSelection(top, model_->index(static_cast<int>(last), lastColumn)),
        QItemSelectionModel::ClearAndSelect);
}

}  // namespace brx::ui
