/*
 * Arranges the child windows of an MDI area by setting their states and geometry directly. Both
 * tilings share one routine that divides the viewport evenly among the children, and they differ
 * only in the direction of the cut. No state is kept between calls.
 */
#include "app/mdi_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace brx::ui {

namespace {

// The children that take part in tiling: visible and not minimised, in creation order.
QList<QMdiSubWindow*> TileableChildren(QMdiArea& area) {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder))
        if (child->isVisible() && !child->isMinimized()) children.append(child);
    return children;
}

void Tile(QMdiArea& area, bool stacked) {
    const QList<QMdiSubWindow*> children = TileableChildren(area);
    if (children.isEmpty()) return;
    const QRect space = area.viewport()->rect();
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        // A maximised child has to return to its normal state first, or it would not take its
        // place as a tile.
        children[i]->showNormal();
        if (stacked) {
            // Both edges are computed from the whole height, so rounding leaves no gap: 100 pixels
            // for three children give edges 0, 33, 66 and 100, with the last strip one pixel
            // taller.
            const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
            children[i]->setGeometry(0, top, space.width(), bottom - top);
        } else {
            const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
            children[i]->setGeometry(left, 0, right - left, space.height());
        }
    }
}

}  // namespace

void TileHorizontal(QMdiArea& area) { Tile(area, true); }

void TileVertical(QMdiArea& area) { Tile(area, false); }

void ArrangeIcons(QMdiArea& area) {
    const int bottom = area.viewport()->height();
    int x = 0;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized()) continue;
        // The child's own height is subtracted to put its lower edge on the viewport's; x then
        // moves on by its width.
        child->move(x, bottom - child->height());
        x += child->width();
    }
}

void MinimizeAll(QMdiArea& area) {
    for (QMdiSubWindow* child : area.subWindowList()) child->showMinimized();
}

void NormalizeAll(QMdiArea& area) {
    for (QMdiSubWindow* child : area.subWindowList()) child->showNormal();
}

}  // namespace brx::ui
