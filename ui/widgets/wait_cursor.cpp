/*
 * Animates the application's override cursor with a timer. StartAnimation only starts the timer,
 * so the cursor changes after the first interval; Step then sets one override cursor and
 * afterwards replaces it frame by frame. index_ holds the frame shown, from 1, and 0 means that no
 * cursor is set, which tells StopAnimation whether there is one to restore.
 */
#include "ui/widgets/wait_cursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <cmath>
#include <numbers>

namespace brx::ui {

namespace {

// A ring of nine dots; the dot of the frame is darkest and the two before it fade out, so
// the frames run round like a spinner.
QPixmap DrawFrame(int index) {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.2));
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    for (int dot = 0; dot < TWaitCursor::kFrameCount; ++dot) {
        // The quarter turn taken off puts dot 0 at the top; as y grows downwards, the dots follow
        // clockwise.
        const double angle = 2 * std::numbers::pi * dot / TWaitCursor::kFrameCount -
                             std::numbers::pi / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 11.0;
        // How far the dot trails the darkest one. For index 1, dot 0 gives 0, dot 8 gives 1 and
        // dot 7 gives 2; adding kFrameCount keeps the remainder from going negative.
        const int behind = (index - 1 - dot + TWaitCursor::kFrameCount) % TWaitCursor::kFrameCount;
        const int shade = behind == 0 ? 20 : behind == 1 ? 90 : behind == 2 ? 150 : 205;
        painter.setBrush(QColor(shade, shade, shade));
        painter.drawEllipse(at, behind == 0 ? 3.6 : 3.0, behind == 0 ? 3.6 : 3.0);
    }
    return pixmap;
}

}  // namespace

TWaitCursor::TWaitCursor(QObject* owner) : QObject(owner) {}

TWaitCursor::~TWaitCursor() { StopAnimation(); }

void TWaitCursor::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    if (timer_) timer_->setInterval(milliseconds);
}

void TWaitCursor::StartAnimation() {
    if (timer_) return;
    timer_ = new QTimer(this);
    timer_->setInterval(interval_);
    connect(timer_, &QTimer::timeout, this, &TWaitCursor::Step);
    timer_->start();
}

void TWaitCursor::StopAnimation() {
    // Only the override cursor this component set is taken away; others' stay.
    if (index_ != 0) QGuiApplication::restoreOverrideCursor();
    // Makes a second stop harmless and lets the next start set its cursor anew.
    index_ = 0;
    delete timer_;
    timer_ = nullptr;
}

QCursor TWaitCursor::Frame(int index) {
    // Drawn once, at the first use, which must come after the application object exists because
    // pixmaps need it. The hot spot 16, 16 is the middle of the ring.
    static const std::array<QCursor, kFrameCount> frames = [] {
        std::array<QCursor, kFrameCount> made;
        for (int i = 0; i < kFrameCount; ++i) made[i] = QCursor(DrawFrame(i + 1), 16, 16);
        return made;
    }();
    // index runs from 1 to kFrameCount; at() throws for anything else, 0 included.
    return frames.at(static_cast<std::size_t>(index - 1));
}

void TWaitCursor::Step() {
    if (OnCursor) OnCursor(*this);
    if (!timer_) return;  // the handler stopped the animation
    // Read before index_ moves on: setting a second override cursor would stack it, and the single
    // restore in StopAnimation would leave one behind.
    const bool first = index_ == 0;
    index_ = index_ == kFrameCount ? 1 : index_ + 1;
    if (first)
        QGuiApplication::setOverrideCursor(Frame(index_));
    else
        QGuiApplication::changeOverrideCursor(Frame(index_));
}

}  // namespace brx::ui
