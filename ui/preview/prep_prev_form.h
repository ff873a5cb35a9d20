#pragma once
// TPrepPrevForm: the cloud-shaped splash that floats above every window while a preview is
// built or carried out, with a picture, a blinking line saying what goes on, and a gauge.
// The user cannot close it: only the operation that showed it, by setting CloseAllowed.
#include <QWidget>

class QLabel;
class QProgressBar;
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
    QTimer* BlinkTimer;
    bool CloseAllowed = false;

    // Turns the label's visibility over: 400 ms shown, 400 ms hidden.
    void ToggleBlinkLabel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's shape: the union of the nine ellipses of the cloud, in client pixels.
    static QRegion CloudShape();
    void ShapeAsCloud();
};

}  // namespace brx::ui
