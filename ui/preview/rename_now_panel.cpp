#include "ui/preview/rename_now_panel.h"

#include <QMouseEvent>

namespace brx::ui {

namespace {

constexpr int kPanelHeight = 41;
constexpr const char* kHint =
    "By clicking here you start the actual renaming process.\r\n"
    "You may delete files from the file list to skip them.";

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
}

void RenameNowPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace brx::ui
