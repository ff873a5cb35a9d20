#include "ui/help/help_anchor.h"

#include <QVariant>
#include <QWidget>

namespace brx::ui {

namespace {
// Shared with the options dialog, whose controls store a context number in it.
constexpr const char* kTopicProperty = "brxHelpTopic";
}  // namespace

void SetHelpAnchor(QWidget& widget, const QString& anchor) { widget.setProperty(kTopicProperty, anchor); }

QString HelpAnchorOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kTopicProperty);
        if (!topic.isValid()) continue;
        if (topic.typeId() == QMetaType::QString) return topic.toString();
        const int context = topic.toInt();
        return context == 0 ? QString() : QStringLiteral("context-%1").arg(context);
    }
    return {};
}

}  // namespace brx::ui
