#include "ui/widgets/widget_placement.h"

#include <QGuiApplication>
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
    placement.rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height()};
    return placement;
}

bool ApplyPlacement(QWidget& window, const brx::WINDOWPLACEMENT& placement) {
    const brx::RECT& r = placement.rcNormalPosition;
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rect.width() <= 0 || rect.height() <= 0) return false;
    if (QGuiApplication::screenAt(rect.center()))
        window.setGeometry(rect);
    else
        window.resize(rect.size());
    switch (placement.showCmd) {
    case brx::SW_SHOWMAXIMIZED: window.setWindowState(Qt::WindowMaximized); break;
    case brx::SW_SHOWMINIMIZED: window.setWindowState(Qt::WindowMinimized); break;
    default: window.setWindowState(Qt::WindowNoState); break;
    }
    return true;
}

void CentreOnScreen(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(0, 0), dialog.size());
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}

}  // namespace brx::ui
