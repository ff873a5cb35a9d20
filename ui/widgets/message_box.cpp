/*
 * Shows a modal Qt message box, turning the program's icon and button choices into Qt's and the
 * pressed button back into an Answer. The std::string overload reads its texts as UTF-8 and passes
 * them to the QString one, which alone builds the box.
 */
#include "ui/widgets/message_box.h"

#include <QMessageBox>

namespace brx::ui {

namespace {

// Icon::None leaves the switch and gets a box without a picture.
QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Answer AskInMessageBox(const std::string& caption, const std::string& text, Icon icon, Buttons buttons,
                       QWidget* parent) {
    return AskInMessageBox(QString::fromStdString(caption), QString::fromStdString(text), icon, buttons, parent);
}

Answer AskInMessageBox(const QString& caption, const QString& text, Icon icon, Buttons buttons, QWidget* parent) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);  // a file name that looks like markup is shown as it is
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Cancel arrives here as well. A Yes/No box has no Cancel, so its other results become No,
        // an answer its caller offered.
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

}  // namespace brx::ui
