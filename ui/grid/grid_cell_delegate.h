#pragma once
// How a file grid draws and explains its cells: a busy record keeps its blue text when it is
// marked, a conflict's red shows through the marking; a cell whose text is cut shows its whole text as a tool tip, and a row the owner
// has something to say about (a conflict) shows that first.
#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

namespace brx::ui {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // What the tool tip of a row says besides a cut text; empty for nothing.
    std::function<QString(int row)> RowToolTip;

    // The tool tip of a cell: the row's note, then the cell's whole text when it is cut.
    QString ToolTipText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The colour of a marked row with a background of its own: half of each.
    static QColor MixedColour(const QColor& marking, const QColor& own);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace brx::ui
