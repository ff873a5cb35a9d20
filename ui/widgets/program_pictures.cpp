/*
 * Paints the pictures with QPainter from proportions of the size asked for, so no image files are
 * needed. The icon and the emblem share DrawCards, which works in any square box; the background
 * is built up in layers, from the sky to the cards.
 */
#include "ui/widgets/program_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace brx::ui {

namespace {

// Three fanned cards, the top one carrying a "1-2-3" tag: renaming in sequence.
void DrawCards(QPainter& p, const QRectF& box) {
    const double w = box.width() * 0.62, h = box.height() * 0.72;
    const QColor fills[] = {QColor(120, 170, 220), QColor(170, 205, 235), QColor(250, 250, 245)};
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring around each card keeps the turns from adding up: the angles are
        // -14, 0 and 14 degrees, each about the centre of the box.
        p.save();
        p.translate(box.center());
        p.rotate(-14 + 14 * i);
        p.setPen(QPen(QColor(30, 50, 80), box.width() / 48.0));
        p.setBrush(fills[i]);
        p.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h), w / 10, w / 10);
        p.restore();
    }
    p.save();
    p.translate(box.center());
    // The same turn as the last card, so the tag and the lines lie straight on it.
    p.rotate(14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 40));
    p.drawRoundedRect(QRectF(-w * 0.35, -h * 0.1, w * 0.7, h * 0.26), w / 16, w / 16);
    p.setPen(QPen(QColor(30, 50, 80), box.width() / 40.0));
    for (int line = 0; line < 3; ++line) {
        // The lines sit at -0.36, -0.28 and -0.20 of the height, clear of the tag that begins at
        // -0.10.
        const double y = -h * 0.36 + line * h * 0.08;
        p.drawLine(QPointF(-w * 0.32, y), QPointF(w * 0.32, y));
    }
    p.restore();
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    // Drawn afresh for each size instead of scaled, which keeps the edges sharp.
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawCards(painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap AboutBackground(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 40, 90));
    sky.setColorAt(0.6, QColor(70, 110, 170));
    sky.setColorAt(1, QColor(230, 160, 90));
    // The opaque sky covers the whole pixmap, so the undefined pixels of a new QPixmap need no
    // clearing first.
    p.fillRect(pixmap.rect(), sky);
    QRadialGradient glow(size.width() * 0.5, size.height() * 1.05, size.width() * 0.45);
    glow.setColorAt(0, QColor(255, 220, 150, 180));
    glow.setColorAt(1, QColor(255, 220, 150, 0));
    p.fillRect(pixmap.rect(), glow);
    // A row of faint cards along the horizon.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        p.setBrush(QColor(255, 255, 255, 28 + 4 * (i % 3)));
        // The first card starts at -20 and the last at width - 20, so the row runs over both
        // edges.
        const double x = i * size.width() / 13.0 - 20;
        p.drawRoundedRect(QRectF(x, size.height() * 0.72 - (i % 2) * 10, 38, 50), 5, 5);
    }
    return pixmap;
}

QPixmap AboutEmblem(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    // Centres the largest square that fits: 200 by 120 gives a side of 120, starting at x 40.
    DrawCards(p, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return pixmap;
}

}  // namespace brx::ui
