#pragma once
// The help topic a control of the options dialog carries: F1 on it (or on a control inside
// it) opens that topic.
#include <QWidget>

#include "ui/options/options_owner.h"

namespace brx::ui {

inline void SetHelpTopic(QWidget& control, HelpTopic topic) {
    control.setProperty("brxHelpTopic", static_cast<int>(topic));
}

// The topic of the nearest control from widget outwards that carries one; Contents for none.
inline HelpTopic HelpTopicOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant topic = widget->property("brxHelpTopic");
        if (topic.isValid()) return static_cast<HelpTopic>(topic.toInt());
    }
    return HelpTopic::Contents;
}

}  // namespace brx::ui
