/*
 * Presents the records of a GridSource as a Qt table. Column and row counts are cached, while
 * cells are read from the source when asked for, so the source must outlive the model and a
 * changed list needs RefreshRows. data hands a cell to CellData, where ColumnIdAt turns the model
 * column into the id that picks its text. GridCellDelegate reads the colours returned here again
 * for marked rows.
 */
#include "ui/grid/file_grid_model.h"

#include <algorithm>
#include <limits>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_text.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

namespace {

// Split around the busy test: path, names and note show for a busy record too, while size,
// attributes and times give way to the placeholder.
QString CellText(int columnId, const GridRecord& r) {
    const RegionalSettings& settings = CurrentRegionalSettings();
    switch (columnId) {
        case gcPath: return TextOfBytes(r.Dir);
        case gcName: return TextOfBytes(r.BaseName);
        case gcExtension: return TextOfBytes(r.Extension);
        case gcOldName: return TextOfBytes(r.OldName);
        case gcNote: return TextOfBytes(r.Note);
        default: break;
    }
    // A file left alone is not busy: its size and times are known and shown.
    if (r.Busy && !r.LeftAlone) return QString::fromLatin1(kBusyCellText);
    switch (columnId) {
        case gcSize: return TextOfBytes(FormatGridSize(r.Size, settings));
        case gcAttributes: return TextOfBytes(FormatGridAttributes(r.Attributes));
        case gcWritten: return TextOfBytes(FormatGridTime(r.Written, settings));
        case gcAccessed: return TextOfBytes(FormatGridTime(r.Accessed, settings));
        case gcCreated: return TextOfBytes(FormatGridTime(r.Created, settings));
        default: return {};
    }
}

// The taken time in the grid's time format: the wall clock the file holds, as written.
QString TakenText(const TakenTime* taken) {
    if (!taken) return {};
    SYSTEMTIME st;
    st.Year = taken->year, st.Month = taken->month, st.Day = taken->day;
    st.Hour = taken->hour, st.Minute = taken->minute, st.Second = taken->second;
    // FormatGridTime prints a FILETIME's calendar fields unconverted, so the detour through
    // FILETIME shifts no hours.
    FILETIME time = 0;
    if (!SystemTimeToFileTime(st, time)) return {};
    return TextOfBytes(FormatGridTime(time, CurrentRegionalSettings()));
}

// The view counts rows in int; a list cannot have more rows than that.
int RowsFor(std::size_t count) {
    // At least one, so an empty source keeps a blank row and RefreshRows can address row 0.
    return static_cast<int>(std::clamp<std::size_t>(count, 1, std::numeric_limits<int>::max()));
}

}  // namespace

FileGridModel::FileGridModel(const GridSource& source, IconCache& icons, QObject* parent)
    : QAbstractTableModel(parent), source_(source), icons_(icons) {
    // All layout columns start shown in id order, so model column and id agree until SetLayout.
    for (std::uint8_t id = 0; id < kColumnCount; ++id) layout_[id] = ColumnWord(id, true, 0);
    columns_ = static_cast<int>(kColumnCount);
    extras_ = NoteColumnCount();
    rows_ = RowsFor(source_.Count());
}

int FileGridModel::NoteColumnCount() const { return source_.HasNotes() ? 2 : 0; }

// With 5 layout columns and a source with notes, columns 5, 6 and 7 are gcOldName, gcNote and
// gcTaken; without notes, column 5 is gcTaken. The last column is tested first, or it would pass
// for a note column. CellData and headerData check the range before calling.
int FileGridModel::ColumnIdAt(int column) const {
    if (column >= columns_ + NoteColumnCount()) return gcTaken;
    if (column >= columns_) return column == columns_ ? gcOldName : gcNote;
    // Relies on the shown words standing at the front of the layout.
    return ColumnId(layout_[static_cast<std::size_t>(column)]);
}

// A white base gives red 1, green and blue 0.25; a black one gives 0.55, 0 and 0.
QColor FileGridModel::ConflictColour(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    const double red = dark ? 0.55 : 0.75;  // enough red to be seen, little enough to read on
    return QColor::fromRgbF(static_cast<float>(base.redF() * (1 - red) + red),
                            static_cast<float>(base.greenF() * (1 - red)),
                            static_cast<float>(base.blueF() * (1 - red)));
}

int FileGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int FileGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_ + extras_;
}

QVariant FileGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    return CellData(index.column(), index.row(), role);
}

QVariant FileGridModel::CellData(int column, int row, int role) const {
    // Tested against the source, not rows_, which also blanks the single row of an empty source.
    if (column < 0 || column >= columns_ + extras_ || row < 0 ||
        static_cast<std::size_t>(row) >= source_.Count())
        return {};
    const int id = ColumnIdAt(column);
    switch (role) {
        case Qt::DisplayRole:
            // Calling an unset TakenOf would throw.
            if (id == gcTaken) return TakenText(source_.TakenOf ? source_.TakenOf(static_cast<std::size_t>(row)) : nullptr);
            return CellText(id, source_.Record(static_cast<std::size_t>(row)));
        case Qt::DecorationRole:
            if (id != gcIcon) return {};
            return icons_.Icon(source_.Record(static_cast<std::size_t>(row)).Extension);
        case Qt::ForegroundRole: {
            // LeftAlone goes before Busy, as in CellText: a record with both is grey.
            const GridRecord r = source_.Record(static_cast<std::size_t>(row));
            // Left alone: the palette's placeholder grey; busy: its link colour (blue on a
            // light palette, a light blue on a dark one).
            if (r.LeftAlone) return QBrush(QGuiApplication::palette().color(QPalette::PlaceholderText));
            if (r.Busy) return QBrush(QGuiApplication::palette().color(QPalette::Link));
            return {};
        }
        case Qt::FontRole: {
            if (!source_.Record(static_cast<std::size_t>(row)).LeftAlone) return {};
            QFont italic = QGuiApplication::font();
            italic.setItalic(true);
            return italic;
        }
        case Qt::BackgroundRole:
            if (source_.Record(static_cast<std::size_t>(row)).Conflict)
                return QBrush(ConflictColour(QGuiApplication::palette()));
            return {};
        default: return {};
    }
}

QVariant FileGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_ + extras_)
        return {};
    // The extra ids start at 100, past the end of kColumnHeaders, so they must not reach the
    // default.
    switch (const int id = ColumnIdAt(section)) {
        case gcOldName: return tr(kOldNameHeader);
        case gcNote: return tr(kNoteHeader);
        case gcTaken: return tr(kTakenHeader);
        default: return QString::fromLatin1(kColumnHeaders[static_cast<std::size_t>(id)]);
    }
}

void FileGridModel::SetLayout(const ColumnLayoutWords& layout) {
    beginResetModel();
    layout_ = layout;
    columns_ = static_cast<int>(ShownColumnCount(layout));
    // Only here does takenShown_ enter the column count.
    extras_ = NoteColumnCount() + (takenShown_ ? 1 : 0);
    rows_ = RowsFor(source_.Count());
    endResetModel();
}

void FileGridModel::RefreshRows() {
    const int rows = RowsFor(source_.Count());
    if (rows > rows_) {
        // Qt wants the count changed between the begin and end calls. Going from 3 rows to 5
        // inserts 3 to 4.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        // From 4 records to none, rows 1 to 3 go and row 0 stays, now blank.
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    // Remaining rows may hold other records after the change, so all are redrawn.
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ + extras_ - 1));
}

}  // namespace brx::ui
