#pragma once
// Answers the next modal message box from the event loop: records its caption and text and
// presses the given button.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

struct BoxSeen {
    QString caption, text;
    bool seen = false;
};

inline void AnswerNextBox(BoxSeen& seen, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [&seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(seen, button);
            return;
        }
        seen = {box->windowTitle(), box->text(), true};
        box->button(button)->click();
    });
}
