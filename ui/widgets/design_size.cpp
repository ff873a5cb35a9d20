/*
 * Scales pixel sizes by the ratio of the widget's font height to the classic one: at a height of
 * 20 the factor is 20/13, so 100 pixels become 154.
 */
#include "ui/widgets/design_size.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kClassicLineHeight = 13.0;

}  // namespace

double DesignScale(const QWidget& widget) {
    return std::max(1.0, QFontMetrics(widget.font()).height() / kClassicLineHeight);
}

int DesignPixels(const QWidget& widget, int pixels) {
    return static_cast<int>(std::lround(pixels * DesignScale(widget)));
}

QSize DesignSize(const QWidget& widget, int width, int height) {
    return {DesignPixels(widget, width), DesignPixels(widget, height)};
}
