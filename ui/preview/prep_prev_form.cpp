#include "ui/preview/prep_prev_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <array>

#include "ui/preview/splash_picture.h"

namespace brx::ui {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr int kBlinkIntervalMs = 400;

struct EllipseBox {
    int left, top, right, bottom;
};
// The cloud: bounding boxes (left, top, right, bottom; right and bottom exclusive).
constexpr std::array<EllipseBox, 9> kCloud = {{{0, 20, 100, 100},
                                                {50, 0, 250, 100},
                                                {20, 100, 400, 180},
                                                {0, 50, 380, 150},
                                                {180, 0, 280, 50},
                                                {200, 20, 400, 100},
                                                {10, 150, 100, 200},
                                                {60, 150, 250, 200},
                                                {200, 150, 370, 200}}};

}  // namespace

TPrepPrevForm::TPrepPrevForm(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Picture(new SplashPicture(this)),
      BlinkLabel(new QLabel(QStringLiteral("Brixtol is preparing name preview"), this)),
      Gauge(new QProgressBar(this)),
      CancelButton(new QPushButton(tr("Cancel"), this)),
      BlinkTimer(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the splash while the main window is hidden must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Preparing preview..."));
    setFixedSize(kWidth, kHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    Picture->setGeometry(40, 24, 321, 105);

    BlinkLabel->setGeometry(56, 128, 279, 19);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    BlinkLabel->setFont(font);
    QPalette labelPalette = BlinkLabel->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(255, 221, 0));
    BlinkLabel->setPalette(labelPalette);

    // The gauge leaves room for Cancel at its right, inside the cloud's lower right ellipse.
    Gauge->setGeometry(56, 160, 200, 25);
    Gauge->setRange(0, 0);
    Gauge->setValue(0);
    Gauge->setTextVisible(false);
    QPalette gaugePalette = Gauge->palette();
    gaugePalette.setColor(QPalette::Highlight, Qt::red);
    Gauge->setPalette(gaugePalette);

    CancelButton->setGeometry(264, 158, 80, 28);
    CancelButton->setToolTip(tr("Stop after the file in hand; what is done stays done"));
    CancelButton->setAccessibleDescription(CancelButton->toolTip());
    connect(CancelButton, &QPushButton::clicked, this, &TPrepPrevForm::AskToStop);
    // Escape stops the run from whichever window of the program has the keyboard.
    qApp->installEventFilter(this);

    BlinkTimer->setInterval(kBlinkIntervalMs);
    connect(BlinkTimer, &QTimer::timeout, this, &TPrepPrevForm::ToggleBlinkLabel);
    BlinkTimer->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    ShapeAsCloud();
}

// QRegion takes a width and a height, so the edges are subtracted: {50, 0, 250, 100} becomes an
// ellipse 200 wide and 100 high. Together the boxes span 400 by 200, the window's fixed size;
// change one with the other.
QRegion TPrepPrevForm::CloudShape() {
    QRegion shape;
    for (const EllipseBox& box : kCloud)
        shape += QRegion(box.left, box.top, box.right - box.left, box.bottom - box.top, QRegion::Ellipse);
    return shape;
}

void TPrepPrevForm::ShapeAsCloud() {
    // Shaping also locks the window again: permission to close given earlier is lost.
    CloseAllowed = false;
    clearMask();
    setMask(CloudShape());
}

// isHidden, not isVisible: the label's own state, also while the splash is hidden.
void TPrepPrevForm::ToggleBlinkLabel() { BlinkLabel->setHidden(!BlinkLabel->isHidden()); }

void TPrepPrevForm::AskToStop() {
    if (StopAsked) return;
    StopAsked = true;
    CancelButton->setEnabled(false);
    CancelButton->setText(tr("Stopping..."));
}

void TPrepPrevForm::closeEvent(QCloseEvent* event) {
    if (CloseAllowed) {
        event->accept();
        return;
    }
    // Alt+F4 or the window list's close: the run stops at its next safe point, then closes it.
    event->ignore();
    AskToStop();
}

bool TPrepPrevForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible() && !CloseAllowed) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            AskToStop();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brx::ui
