/*
 * Filters the dialog's events and, on Hide, hands the help window over to its home window while
 * the dialog still exists. The watch is a child of the dialog and deletes itself once the handover
 * is done.
 */
#include "ui/help/help_homecoming.h"

#include <QEvent>
#include <QWidget>

namespace brx::ui {

HelpHomecoming::HelpHomecoming(QWidget& dialog, QWidget& help, QWidget& home)
    : QObject(&dialog), dialog_(&dialog), help_(&help), home_(&home) {
    dialog.installEventFilter(this);
}

void HelpHomecoming::Watch(QWidget& dialog, QWidget& help, QWidget& home) {
    if (&dialog == &home) return;
    for (QObject* child : dialog.children())  // one watch per dialog
        if (auto* watch = qobject_cast<HelpHomecoming*>(child); watch && watch->help_ == &help) return;
    new HelpHomecoming(dialog, help, home);
}

bool HelpHomecoming::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Hide && help_ && home_ && help_->parentWidget() == dialog_) {
        // Visibility and place are read before setParent, which hides the window, so that both can
        // be put back.
        const bool shown = help_->isVisible();
        const QRect frame = help_->geometry();
        help_->setParent(home_, Qt::Window);  // hides it
        help_->setGeometry(frame);
        if (shown) help_->show();
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brx::ui
