#include "ui/preview/splash_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace brx::ui {

namespace {

// The design box; the painter scales it to the widget.
constexpr qreal kDesignWidth = 321;
constexpr qreal kDesignHeight = 105;

// One file card with a folded corner and a few lines of "text".
void DrawCard(QPainter& p, const QRectF& card, const QColor& paper) {
    const qreal fold = card.width() * 0.28;
    QPainterPath outline;
    outline.moveTo(card.topLeft());
    outline.lineTo(card.right() - fold, card.top());
    outline.lineTo(card.right(), card.top() + fold);
    outline.lineTo(card.bottomRight());
    outline.lineTo(card.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(QColor(0, 40, 110), 1.5));
    p.setBrush(paper);
    p.drawPath(outline);

    QPainterPath corner;
    corner.moveTo(card.right() - fold, card.top());
    corner.lineTo(card.right() - fold, card.top() + fold);
    corner.lineTo(card.right(), card.top() + fold);
    p.setBrush(paper.darker(125));
    p.drawPath(corner);

    p.setPen(QPen(QColor(120, 150, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const qreal y = card.top() + fold + 8 + line * 9;
        if (y > card.bottom() - 6) break;
        p.drawLine(QPointF(card.left() + 7, y), QPointF(card.right() - 7 - (line % 2) * 8, y));
    }
}

}  // namespace

SplashPicture::SplashPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SplashPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width() / kDesignWidth, height() / kDesignHeight);

    // The old names: three cards fanned out.
    DrawCard(p, QRectF(14, 22, 50, 66), QColor(225, 235, 250));
    DrawCard(p, QRectF(26, 16, 50, 66), QColor(240, 245, 255));
    DrawCard(p, QRectF(38, 10, 50, 66), Qt::white);

    // The renaming: a fat arrow from the old cards to the new one.
    QPainterPath arrow;
    arrow.moveTo(100, 40);
    arrow.lineTo(140, 40);
    arrow.lineTo(140, 28);
    arrow.lineTo(166, 50);
    arrow.lineTo(140, 72);
    arrow.lineTo(140, 60);
    arrow.lineTo(100, 60);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(150, 90, 0), 1.5));
    p.setBrush(QColor(255, 221, 0));
    p.drawPath(arrow);

    // The new name: one card with a numbered tag.
    DrawCard(p, QRectF(180, 10, 56, 74), Qt::white);
    const QRectF tag(208, 54, 44, 26);
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(230, 30, 30));
    p.drawRoundedRect(tag, 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(tag, Qt::AlignCenter, QStringLiteral("#1"));

    // Sparkles where the new name appears.
    p.setPen(QPen(QColor(255, 245, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& at : {QPointF(266, 22), QPointF(290, 48), QPointF(270, 82)}) {
        p.drawLine(at - QPointF(6, 0), at + QPointF(6, 0));
        p.drawLine(at - QPointF(0, 6), at + QPointF(0, 6));
    }
}

}  // namespace brx::ui
