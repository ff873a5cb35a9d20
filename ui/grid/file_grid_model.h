#pragma once
// The table model of a file grid: one row per record of the source (one empty row when it
// has none), one column per shown word of the column layout, then, for a source with notes
// (the preview), the "Old name" and "What happens" columns, and the "Taken" column when shown. Cells are formatted only when
// the view asks for them, that is for the visible rows.
#include <QAbstractTableModel>
#include <QColor>
#include <QPalette>

#include "settings/stored_settings.h"
#include "ui/grid/grid_record.h"
#include "ui/grid/icon_cache.h"

namespace brx::ui {

class FileGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FileGridModel(const GridSource& source, IconCache& icons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The content of one cell for one role: text, icon, colours. Rows beyond the source's
    // present count show nothing, so a list that shrank before the view heard of it is safe.
    QVariant CellData(int column, int row, int role) const;

    const ColumnLayoutWords& Layout() const { return layout_; }
    // A new arrangement of columns (the view's section sizes are the caller's business).
    void SetLayout(const ColumnLayoutWords& layout);
    // Follows the source's count: rows appended or taken at the end, every cell redrawn.
    void RefreshRows();
    // The column id at a model column: a layout kind, gcOldName, gcNote or gcTaken.
    int ColumnIdAt(int column) const;
    // The model columns of the layout; the note columns follow them, then "Taken".
    int LayoutColumnCount() const { return columns_; }
    // Whether the "Taken" column is there; takes effect with the next SetLayout.
    void SetTakenShown(bool shown) { takenShown_ = shown; }
    bool TakenShown() const { return takenShown_; }

    // The background of a conflict row: red mixed into the palette's base, so that the text
    // stays readable on a light and on a dark palette.
    static QColor ConflictColour(const QPalette& palette);

private:
    int NoteColumnCount() const;

    const GridSource& source_;
    IconCache& icons_;
    ColumnLayoutWords layout_{};
    int columns_ = 0;  // shown layout columns
    int extras_ = 0;   // note and taken columns after them
    bool takenShown_ = false;
    int rows_ = 1;
};

}  // namespace brx::ui
