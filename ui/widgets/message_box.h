#pragma once
// One question or message in a Qt message box, answered with the button chosen. The
// windowed programs' user interface asks through it, and so does brxtole, which links it
// alone rather than every window of the program.
#include <string>

#include "platform/user_interface.h"

class QString;
class QWidget;

namespace brx::ui {

// A modal box over parent (none: on its own), its text shown as plain text; closing it
// without a button answers No for Yes/No, else Cancel.
Answer AskInMessageBox(const QString& caption, const QString& text, Icon icon, Buttons buttons, QWidget* parent);
Answer AskInMessageBox(const std::string& caption, const std::string& text, Icon icon, Buttons buttons,
                       QWidget* parent);

}  // namespace brx::ui
