#pragma once
// The help window opened over a modal dialog is the dialog's child (a modal dialog blocks
// every other window): when the dialog closes, the help goes back to its home window and
// stays open where it was, instead of closing with the dialog.
#include <QObject>
#include <QPointer>

class QWidget;

namespace brx::ui {

class HelpHomecoming : public QObject {
    Q_OBJECT
public:
    // Watches dialog until it hides; then help becomes a window of home again.
    static void Watch(QWidget& dialog, QWidget& help, QWidget& home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpHomecoming(QWidget& dialog, QWidget& help, QWidget& home);

    QPointer<QWidget> dialog_, help_, home_;
};

}  // namespace brx::ui
