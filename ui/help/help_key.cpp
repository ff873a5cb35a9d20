/*
 * Filters the events of the whole application for a plain F1 and hands showTopic_ the anchor that
 * HelpAnchorOf finds from the receiving widget outwards.
 */
#include "ui/help/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/help/help_anchor.h"

namespace brx::ui {

HelpKey::HelpKey(QObject* parent, std::function<void(const QString&)> showTopic)
    : QObject(parent), showTopic_(std::move(showTopic)) {
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Filtered objects need not be widgets; this test makes the cast below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier) {
            // The key goes to the focused widget: its window's topic.
            showTopic_(HelpAnchorOf(static_cast<QWidget*>(watched)));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brx::ui
