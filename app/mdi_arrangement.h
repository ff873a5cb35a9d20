#pragma once
// The "&Window" menu's arrangements of the list windows inside the frame. With no child
// windows each of them does nothing.
class QMdiArea;

namespace brx::ui {

void TileHorizontal(QMdiArea& area);  // one above the other, full width
void TileVertical(QMdiArea& area);    // side by side, full height
void ArrangeIcons(QMdiArea& area);    // minimised children in a row along the bottom
void MinimizeAll(QMdiArea& area);
void NormalizeAll(QMdiArea& area);

}  // namespace brx::ui
