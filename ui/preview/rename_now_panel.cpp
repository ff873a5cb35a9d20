/*
 * Turns a left double click, or Return or Space pressed without a modifier, into the one signal
 * doubleClicked, so whoever connects to it needs no separate keyboard path. The panel renames
 * nothing itself and keeps no state of its own; painting only adds a focus frame to what the label
 * draws.
 */
#include "ui/preview/rename_now_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace brx::ui {

namespace {

constexpr int kPanelHeight = 41;
constexpr const char* kHint =
    "By clicking here you start the actual renaming process.\r\n"
    "You may delete files from the file list to skip them.\r\n"
    "With the keyboard: Tab to this panel, then Enter or Space.";

}  // namespace

RenameNowPanel::RenameNowPanel(QWidget* parent) : QLabel(QStringLiteral("Rename now!"), parent) {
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
    setToolTip(QString::fromLatin1(kHint));
    // A label takes no focus by default, and without it the key handler would not be reached.
    // Clicking does not give focus, only tabbing does.
    setFocusPolicy(Qt::TabFocus);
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
    // Where the keyboard is: the style's focus frame inside the bevel.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The label is painted first so that the frame lies on top. Of the height of 41 the bevel
    // leaves 39, and the inset of 3 on each side leaves 33.
    focus.rect = contentsRect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void RenameNowPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // A directly connected slot runs to its end inside the emit, so the panel must still exist
    // when it returns.
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace brx::ui
