#include "ui/grid/grid_cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace brx::ui {

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A text colour of the record's own (blue for busy) holds on a marked row too.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(foreground));
    // A background of the record's own (red for a conflict) shows through the marking: the
    // marking's colour and the record's, half and half.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        option->palette.setColor(QPalette::Highlight,
                                 MixedColour(option->palette.color(QPalette::Highlight),
                                             qvariant_cast<QBrush>(background).color()));
}

QColor GridCellDelegate::MixedColour(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

QString GridCellDelegate::ToolTipText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStringList lines;
    if (RowToolTip) {
        if (QString note = RowToolTip(index.row()); !note.isEmpty()) lines << note;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!cell.text.isEmpty()) {
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
        // The style keeps a margin on either side of the text inside its rectangle.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, cell.widget) + 1;
        // With 64 pixels of room and a margin of 3 on each side, 58 remain: a text 60 wide is
        // listed, one of exactly 58 is not.
        if (cell.fontMetrics.horizontalAdvance(cell.text) > room.width() - 2 * margin) lines << cell.text;
    }
    return lines.join(u'\n');
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = ToolTipText(option, index);
    // Hiding removes a tip still open from another cell. The rectangle given to showText closes
    // the tip once the mouse leaves this cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}

}  // namespace brx::ui
