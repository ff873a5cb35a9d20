#include "ui/preview/rename_now_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace brx::ui {

namespace {

constexpr int kPanelHeight = 41;
constexpr const char* kHint =
    "By clicking here you start the actual renaming process.\r\n"
    "You may delete files from the file list to skip them.\r\n"
    "With the keyboard: Tab to this panel, then Enter or Space.";

}  // namespace

RenameNowPanel::RenameNowPanel(QWidget* parent) : QLabel(tr("Rename now!"), parent) {
    setObjectName(QStringLiteral("RenameNow"));
    setFixedHeight(kPanelHeight);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    setPalette(palette);
    setToolTip(tr(kHint));
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text());
    setAccessibleDescription(tr("Starts the renaming of the files listed below"));
}

void RenameNowPanel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // Handled here, the key does not travel on to the parent window.
        event->accept();
        emit doubleClicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void RenameNowPanel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Where the keyboard is: a frame in the palette's highlight inside the bevel, plainer to
    // see than the style's faint focus tint.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(contentsRect()).adjusted(4, 4, -4, -4), 3, 3);
}

void RenameNowPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// One click, as the hint says: the left button let go over the panel it was pressed on. The
// second click of a double click has no press of its own here and starts nothing again.
void RenameNowPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (!click) return;
    sinceClick_.start();
    emit doubleClicked();
}

// A double click starts it too, once: not again when its first click has just done so.
void RenameNowPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    if (sinceClick_.isValid() && sinceClick_.elapsed() <= QApplication::doubleClickInterval()) return;
    emit doubleClicked();
}

}  // namespace brx::ui
