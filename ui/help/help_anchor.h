#pragma once
// Which help topic belongs to a window or control: F1 opens the topic of the widget that
// has the focus, or of the nearest widget around it that names one. A topic is an anchor of
// the help file; a widget may also name a help context by its number (the options dialog's
// controls do), which is the anchor "context-N", 0 being the start of the help.
#include <QString>

class QWidget;

namespace brx::ui {

inline constexpr const char* kHelpOnHelpAnchor = "help-on-help";

// The topic of widget and of every widget inside it without a topic of its own.
void SetHelpAnchor(QWidget& widget, const QString& anchor);
// The topic of the nearest widget from widget outwards that names one; empty for none or
// for the start of the help.
QString HelpAnchorOf(const QWidget* widget);

}  // namespace brx::ui
