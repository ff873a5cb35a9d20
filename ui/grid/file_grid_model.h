#pragma once
// The table model of a file grid: one row per record of the source (one empty row when it
// has none), one column per shown word of the column layout. Cells are formatted only when
// the view asks for them, that is for the visible rows.
#include <QAbstractTableModel>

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
    int ColumnIdAt(int column) const { return ColumnId(layout_[static_cast<std::size_t>(column)]); }

private:
    const GridSource& source_;
    IconCache& icons_;
    ColumnLayoutWords layout_{};
    int columns_ = 0;
    int rows_ = 1;
};

}  // namespace brx::ui
