#pragma once
// The about box: a borderless elliptical window with the program's name, version and
// licence. Only the ellipse is drawn and receives the mouse.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brx::ui {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner);

    QLabel* TitleLabel;
    QPlainTextEdit* InfoMemo;
    QPushButton* OkButton;
};

}  // namespace brx::ui
