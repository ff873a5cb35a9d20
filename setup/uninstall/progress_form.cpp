/*
 * Shows the progress of an uninstallation as four rows, each a label with a status picture, and
 * asks or tells the user things in message boxes. The constructor builds the rows through SetRow,
 * which is also how later steps report progress: it stores the state, redraws the picture and lets
 * Qt repaint. The work runs on the same thread as the window, so between calls to SetRow or a
 * message box nothing here refreshes it.
 */
#include "setup/uninstall/progress_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "setup/uninstall/uninstall_texts.h"

namespace {

using brx::setup::RowState;

// The three status pictures: a hollow grey ring, an orange ring with a moving dot, a green tick.
QPixmap StatusPicture(RowState state, int size, qreal ratio) {
    // The pixmap holds physical pixels while the drawing below uses logical ones: size 18 at ratio
    // 2 makes 36 by 36 pixels, still addressed as 18 by 18. The ratio must be set before the
    // painter is opened.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 2 keeps the outer half of the pen inside the picture.
    const QRectF box(2, 2, size - 4, size - 4);
    switch (state) {
    case RowState::Waiting:
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.drawEllipse(box);
        break;
    case RowState::Working:
        p.setPen(QPen(QColor(230, 120, 40), 2));
        // Qt counts angles in sixteenths of a degree, with negative spans running clockwise: the
        // arc starts at the top, covers 270 degrees and ends at the left, leaving the upper left
        // quarter open.
        p.drawArc(box, 90 * 16, -270 * 16);
        p.setBrush(QColor(230, 120, 40));
        p.drawEllipse(QRectF(box.center().x() - 2, box.center().y() - 2, 4, 4));
        break;
    case RowState::Done: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 150, 70));
        p.drawEllipse(box);
        QPainterPath tick;
        // The points are fractions of the box, so the tick scales with the font. At size 20 the
        // box starts at 2 and is 16 wide, which puts the first point at 6 across and 10.32 down.
        tick.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.7);
        tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    }
    return pixmap;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TProgressForm::TProgressForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(brx::setup::kProgressCaption));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(brx::setup::kProgressHeading), this);
    // Wide enough for the caption in the title bar.
    heading->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    layout->addWidget(heading);
    auto* rows = new QGridLayout;
    const char* names[] = {"Registry values:", "Shortcuts:", "Files:", "Directories:"};
    for (int i = 0; i < 4; ++i) {
        rows->addWidget(new QLabel(QString::fromUtf8(names[i]), this), i, 0);
        pictures_[i] = new QLabel(this);
        rows->addWidget(pictures_[i], i, 1);
        // The label in pictures_[i] must exist before this call, which sets its pixmap. The loop
        // index doubles as the UninstallRow value, so names has to follow the order of that
        // enumeration.
        SetRow(static_cast<brx::setup::UninstallRow>(i), RowState::Waiting);
    }
    rows->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Registry values:")) + 40);
    rows->setContentsMargins(20, 8, 20, 8);
    layout->addLayout(rows);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Gives the window its final size now, since the centring below reads width() before the
    // window is shown.
    adjustSize();
    // Horizontally centred, 10 pixels below the top of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a screen area 1920 wide starting at 0, the centre is 959, so a form 300 wide goes to
        // 959 - 150 = 809.
        move(area.center().x() - width() / 2, area.top() + 10);
    }
}

// Blocks until answered. Enter chooses Yes, and closing the box counts as No.
bool TProgressForm::Ask(const std::string& caption, const std::string& text) {
    return QMessageBox::question(this, Text(caption), Text(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool TProgressForm::AskOkCancel(const std::string& caption, const std::string& text) {
    return QMessageBox::question(this, Text(caption), Text(text), QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void TProgressForm::Tell(const std::string& text) {
    QMessageBox::information(this, QString::fromUtf8(brx::setup::kUninstallCaption), Text(text));
}

void TProgressForm::SetRow(brx::setup::UninstallRow row, RowState state) {
    const auto i = static_cast<std::size_t>(row);
    states_[i] = state;
    // Following the font height keeps the picture in proportion to the row's label.
    const int size = fontMetrics().height() + 2;
    pictures_[i]->setPixmap(StatusPicture(state, size, devicePixelRatioF()));
    // The rows change between steps that do not return to the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

RowState TProgressForm::State(brx::setup::UninstallRow row) const { return states_[static_cast<std::size_t>(row)]; }
