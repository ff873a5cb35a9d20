/*
 * Converts a window's state and normal rectangle to a record and back, and keeps windows inside a
 * screen's available area. ApplyPlacement and KeepFrameOnScreen share FitOnScreen: the first fits
 * the client rectangle, the second fits the outer frame, which has to be known by then. Nothing is
 * kept between calls.
 */
#include "ui/widgets/widget_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace brx::ui {

brx::WINDOWPLACEMENT PlacementOf(const QWidget& window) {
    brx::WINDOWPLACEMENT placement;
    if (window.isMaximized())
        placement.showCmd = brx::SW_SHOWMAXIMIZED;
    else if (window.isMinimized())
        placement.showCmd = brx::SW_SHOWMINIMIZED;
    // A window never shown, or one shown maximised at once, has no normal geometry yet.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry()
                                                            : window.geometry();
    // The record's right and bottom lie one past the last pixel, whereas QRect::right() is left +
    // width - 1. Left 100 and width 800 store 900, from which ApplyPlacement gets 800 back.
    placement.rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height()};
    return placement;
}

bool ApplyPlacement(QWidget& window, const brx::WINDOWPLACEMENT& placement) {
    const brx::RECT& r = placement.rcNormalPosition;
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rect.width() <= 0 || rect.height() <= 0) return false;
    // Set before the state, so that a maximised or minimised window has this rectangle to return
    // to.
    window.setGeometry(FitOnScreen(rect, window.screen()));
    switch (placement.showCmd) {
    case brx::SW_SHOWMAXIMIZED: window.setWindowState(Qt::WindowMaximized); break;
    case brx::SW_SHOWMINIMIZED: window.setWindowState(Qt::WindowMinimized); break;
    default: window.setWindowState(Qt::WindowNoState); break;
    }
    return true;
}

QRect FitOnScreen(const QRect& rect, QScreen* fallback) {
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = fallback ? fallback : QGuiApplication::primaryScreen();
    if (!screen) return rect;
    const QRect room = screen->availableGeometry();
    // Bounding the size first means that pulling in one edge below cannot push the opposite one
    // out. In a room spanning x 0 to 1919, a rectangle at 1800, 400 wide, ends at 2199 and moves
    // to 1520.
    QRect fitted(rect.topLeft(), rect.size().boundedTo(room.size()));
    // Moved the least way that brings it wholly onto the screen.
    if (fitted.right() > room.right()) fitted.moveRight(room.right());
    if (fitted.bottom() > room.bottom()) fitted.moveBottom(room.bottom());
    if (fitted.left() < room.left()) fitted.moveLeft(room.left());
    if (fitted.top() < room.top()) fitted.moveTop(room.top());
    return fitted;
}

void KeepFrameOnScreen(QWidget& window) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QRect frame = window.frameGeometry();
    const QRect fitted = FitOnScreen(frame, window.screen());
    if (fitted == frame) return;
    const QRect inner = window.geometry();
    // setGeometry takes the client area, so the border widths are measured here and taken off the
    // fitted frame.
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
    window.setGeometry(fitted.marginsRemoved(border));
}

void CentreOnScreen(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Only the size matters here; moveCenter replaces the origin.
    QRect frame(QPoint(0, 0), dialog.size());
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}

}  // namespace brx::ui
