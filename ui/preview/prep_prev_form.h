#pragma once
// TPrepPrevForm: the cloud-shaped splash that floats above every window while a preview is
// built or carried out, with a picture, a blinking line saying what goes on, a gauge and a
// Cancel button. The user cannot close it: only the operation that showed it, by setting
// CloseAllowed. Cancel, Escape (in any window of the program while the splash is up) and a
// close request ask the operation to stop (StopAsked); it stops at its next safe point.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRegion;
class QTimer;

namespace brx::ui {

class SplashPicture;

class TPrepPrevForm : public QWidget {
    Q_OBJECT
public:
    // A top-level window, centred on the screen, not yet shown; it frees itself once it
    // is allowed to close and closes.
    explicit TPrepPrevForm(QWidget* owner = nullptr);

    SplashPicture* Picture;
    QLabel* BlinkLabel;
    QProgressBar* Gauge;
    QPushButton* CancelButton;
    QTimer* BlinkTimer;
    bool CloseAllowed = false;
    // Set by Cancel, Escape or a close request; the button then says the stop is on its way.
    bool StopAsked = false;

    void AskToStop();

    // Turns the label's visibility over: 400 ms shown, 400 ms hidden.
    void ToggleBlinkLabel();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's shape: the union of the nine ellipses of the cloud, in client pixels.
    static QRegion CloudShape();
    void ShapeAsCloud();
};

}  // namespace brx::ui
