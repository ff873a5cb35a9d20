#pragma once
// Which help topic belongs to a window: F1 opens the topic of the window that has the focus.
// A topic is an anchor of the help file.
#include <QString>

class QWidget;

namespace brx::ui {

inline constexpr const char* kHelpOnHelpTopic = "help-on-help";

// The topic of widget and of every widget inside it without a topic of its own.
void SetHelpTopic(QWidget& widget, const QString& anchor);
// The topic of the nearest widget from widget outwards that has one; empty for none.
QString HelpTopicOf(const QWidget* widget);

}  // namespace brx::ui
