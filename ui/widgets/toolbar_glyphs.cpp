/*
 * Supplies toolbar icons: ToolbarIcon asks the current icon theme for the name ThemeName gives and
 * hands over a drawn icon to be used if the theme has none. FallbackGlyph sets up a pixmap for
 * each of two resolutions and lets Draw paint on it. The helpers Page, Lines, Arrow and Letters
 * paint with the painter they are given and leave their changes to it in place, so the order of
 * calls within a glyph counts.
 */
#include "ui/widgets/toolbar_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace brx::ui {

namespace {

// The side of the square grid that the coordinates below refer to, whatever the resolution of the
// pixmap.
constexpr int kSize = 24;
const QColor kInk(40, 60, 90);
const QColor kPaper(250, 250, 245);
const QColor kAccent(30, 120, 200);

// A sheet with its top right corner cut off by 5 units. It is outlined with the pen the caller has
// set, and the paper brush stays set afterwards.
void Page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
}

// Rows lie 3 units apart: top 8 and count 4 give lines at 8, 11, 14 and 17.
void Lines(QPainter& p, double left, double top, int count, double width) {
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + 3 * i), QPointF(left + width, top + 3 * i));
}

void Arrow(QPainter& p, bool up) {
    QPolygonF head;
    // Head and shaft meet at the base, and both arrows span 3 to 21: up has its head from 3 to 11
    // and its shaft from 11 to 21, down its shaft from 3 to 13 and its head from 13 to 21.
    const double tip = up ? 3 : 21, base = up ? 11 : 13;
    head << QPointF(12, tip) << QPointF(4, base) << QPointF(20, base);
    p.setBrush(kAccent);
    p.drawPolygon(head);
    p.drawRect(QRectF(9, up ? 11 : 3, 6, 10));
}

// Two letters that show a letter case.
void Letters(QPainter& p, const char* text) {
    QFont font = p.font();
    // Set in pixels, not points, so the letters keep their size on the grid whatever the screen's
    // resolution.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromLatin1(text));
}

void Draw(QPainter& p, ToolGlyph glyph) {
    // The starting pen for the outlines. Cases may change it freely, since FallbackGlyph opens a
    // new painter for each drawing.
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case ToolGlyph::Preview: {
        QPolygonF play;
        play << QPointF(6, 3) << QPointF(20, 12) << QPointF(6, 21);
        p.setBrush(QColor(40, 160, 70));
        p.drawPolygon(play);
        break;
    }
    case ToolGlyph::EditAsText:
        Page(p, QRectF(3, 2, 15, 20));
        Lines(p, 6, 8, 4, 8);
        // Changed only after the page and its lines are drawn, as those use the current pen.
        p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 20), QPointF(21, 8));
        break;
    case ToolGlyph::NewList:
        Page(p, QRectF(4, 2, 16, 20));
        p.setPen(QPen(kAccent, 2.4));
        p.drawLine(QPointF(12, 9), QPointF(12, 17));
        p.drawLine(QPointF(8, 13), QPointF(16, 13));
        break;
    case ToolGlyph::OpenList:
        p.setBrush(QColor(235, 190, 90));
        p.drawRect(QRectF(2, 6, 20, 14));
        p.drawRect(QRectF(2, 4, 8, 3));
        // The lighter front is drawn last, so that it overlaps the back and the tab.
        p.setBrush(QColor(250, 215, 120));
        p.drawPolygon(QPolygonF() << QPointF(5, 10) << QPointF(23, 10) << QPointF(20, 20) << QPointF(2, 20));
        break;
    case ToolGlyph::SaveList:
        p.setBrush(kAccent);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.drawRect(QRectF(6, 13, 12, 8));
        break;
    case ToolGlyph::Search:
        p.setPen(QPen(kInk, 2.2));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
        // The lens edge lies at about 14.2 on the diagonal (10 + 6 * 0.707), so a handle starting
        // at 15 with this thick pen joins it.
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        break;
    case ToolGlyph::AddFiles:
    case ToolGlyph::Unlist:
        Page(p, QRectF(2, 2, 14, 18));
        Lines(p, 5, 8, 3, 7);
        p.setPen(QPen(glyph == ToolGlyph::AddFiles ? QColor(40, 160, 70) : QColor(200, 50, 40), 3));
        // The bar alone is the minus of Unlist; AddFiles crosses it at its middle, x 17.5, to make
        // a plus.
        p.drawLine(QPointF(13, 18), QPointF(22, 18));
        if (glyph == ToolGlyph::AddFiles) p.drawLine(QPointF(17.5, 13.5), QPointF(17.5, 22.5));
        break;
    case ToolGlyph::SelectAll:
        p.setBrush(QColor(190, 215, 240));
        p.drawRect(QRectF(3, 3, 18, 18));
        Lines(p, 6, 7, 4, 12);
        break;
    case ToolGlyph::UnlistAll:
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setPen(QPen(QColor(200, 50, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    case ToolGlyph::MoveUp: Arrow(p, true); break;
    case ToolGlyph::MoveDown: Arrow(p, false); break;
    case ToolGlyph::Options:
        p.setPen(QPen(kInk, 2));
        for (int i = 0; i < 3; ++i) {
            const double y = 6 + 6 * i;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setBrush(kAccent);
            // The knobs sit at x 8, 15 and 8, on lines at y 6, 12 and 18.
            p.drawEllipse(QPointF(i == 1 ? 15 : 8, y), 2.6, 2.6);
        }
        break;
    case ToolGlyph::ResetOptions: {
        p.setPen(QPen(kAccent, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
        // runs from 60 to 340 degrees and leaves a gap on the right; the arrow head below sits at
        // its 60 degree end.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.setBrush(kAccent);
        // Without an outline the small head keeps its sharp corners.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << QPointF(14, 1) << QPointF(20, 6) << QPointF(13, 9));
        break;
    }
    case ToolGlyph::About:
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        // With the round cap a point becomes a dot as wide as the pen, 2.6 units.
        p.drawPoint(QPointF(12, 7));
        break;
    case ToolGlyph::Cancel:
        p.setPen(QPen(QColor(200, 50, 40), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case ToolGlyph::Reimport:
        Page(p, QRectF(3, 2, 14, 18));
        Lines(p, 6, 8, 3, 7);
        p.setPen(QPen(kAccent, 2.4, Qt::SolidLine, Qt::RoundCap));
        // Starts at the top and goes three quarters round by the left, leaving the upper right
        // quarter open.
        p.drawArc(QRectF(11, 11, 10, 10), 90 * 16, 270 * 16);
        break;
    case ToolGlyph::Copy:
        Page(p, QRectF(3, 2, 12, 15));
        // Filled with paper, so it hides the part of the first sheet beneath it.
        Page(p, QRectF(9, 7, 12, 15));
        Lines(p, 12, 12, 3, 6);
        break;
    case ToolGlyph::Paste:
        p.setBrush(QColor(205, 160, 100));
        p.drawRect(QRectF(3, 4, 16, 18));
        p.setBrush(kInk);
        p.drawRect(QRectF(8, 2, 6, 4));
        Page(p, QRectF(10, 9, 11, 13));
        break;
    case ToolGlyph::UpperCase: Letters(p, "AB"); break;
    case ToolGlyph::LowerCase: Letters(p, "ab"); break;
    case ToolGlyph::TitleCase: Letters(p, "Ab"); break;
    }
}

const char* ThemeName(ToolGlyph glyph) {
    // No default label, so a compiler that checks enum switches can report a new ToolGlyph that is
    // not handled.
    switch (glyph) {
    case ToolGlyph::Preview: return "media-playback-start";
    case ToolGlyph::EditAsText: return "accessories-text-editor";
    case ToolGlyph::NewList: return "document-new";
    case ToolGlyph::OpenList: return "document-open";
    case ToolGlyph::SaveList: return "document-save";
    case ToolGlyph::Search: return "edit-find";
    case ToolGlyph::AddFiles: return "list-add";
    case ToolGlyph::Unlist: return "list-remove";
    case ToolGlyph::SelectAll: return "edit-select-all";
    case ToolGlyph::UnlistAll: return "edit-clear";
    case ToolGlyph::MoveUp: return "go-up";
    case ToolGlyph::MoveDown: return "go-down";
    case ToolGlyph::Options: return "preferences-system";
    case ToolGlyph::ResetOptions: return "edit-undo";
    case ToolGlyph::About: return "help-about";
    case ToolGlyph::Cancel: return "dialog-cancel";
    case ToolGlyph::Reimport: return "view-refresh";
    case ToolGlyph::Copy: return "edit-copy";
    case ToolGlyph::Paste: return "edit-paste";
    // No icon theme names a letter case: always our own.
    case ToolGlyph::UpperCase:
    case ToolGlyph::LowerCase:
    case ToolGlyph::TitleCase: break;
    }
    return "";
}

// Our own drawing of the glyph, used when the theme has no icon.
QIcon FallbackGlyph(ToolGlyph glyph) {
    QIcon icon;
    // Gives 24 and 48 pixel versions, the larger for screens with a scale factor of 2.
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        // Must be set before the painter opens: it then maps the 24-unit grid onto all 48 pixels,
        // and Draw needs no scaling of its own.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon ToolbarIcon(ToolGlyph glyph) {
    // The fallback is drawn on each call, even when the theme has the icon. The choice is made
    // here, so ChooseIconTheme should have run before.
    return QIcon::fromTheme(QString::fromLatin1(ThemeName(glyph)), FallbackGlyph(glyph));
}

}  // namespace brx::ui
