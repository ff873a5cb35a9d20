/*
 * Turns tool tips off by putting one shared event filter on the application, and on again by
 * removing it. Changing the state needs a living application object.
 */
#include "ui/widgets/tool_tip_switch.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>

namespace brx::ui {

namespace {

class ToolTipBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ToolTip;
    }
};

ToolTipBlocker& Blocker() {
    static ToolTipBlocker blocker;
    return blocker;
}

bool enabled = true;

}  // namespace

void SetToolTipsEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    if (on) {
        qApp->removeEventFilter(&Blocker());
    } else {
        qApp->installEventFilter(&Blocker());
        // The filter stops only new tips; one already on screen must be hidden here.
        QToolTip::hideText();
    }
}

bool ToolTipsEnabled() { return enabled; }

}  // namespace brx::ui
