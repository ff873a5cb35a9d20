/*
 * Keeps a help topic as a dynamic property of a widget and finds it again by climbing the parents.
 */
#include "ui/help/help_topic.h"

#include <QVariant>
#include <QWidget>

namespace brx::ui {

namespace {
constexpr const char* kTopicProperty = "brxHelpTopic";
}

void SetHelpTopic(QWidget& widget, const QString& anchor) { widget.setProperty(kTopicProperty, anchor); }

QString HelpTopicOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kTopicProperty);
        // A topic set to an empty string is still valid and ends the climb.
        if (topic.isValid()) return topic.toString();
    }
    return {};
}

}  // namespace brx::ui
