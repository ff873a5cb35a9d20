#pragma once
// Sizes laid out for an 8-point dialog font (13-pixel lines), grown in step with the font the
// window really has, so that fixed-size dialogs still hold their texts. Never shrunk.
#include <QSize>

class QWidget;

// The factor: the font's line height against the 13 pixels of the design font, at least 1.
double DesignScale(const QWidget& widget);
int DesignPixels(const QWidget& widget, int pixels);
QSize DesignSize(const QWidget& widget, int width, int height);
