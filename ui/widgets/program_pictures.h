#pragma once
// The program's own pictures, drawn in code: its icon and the two pictures of the about box.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace brx::ui {

QIcon ProgramIcon();
// The about box's background, a dusk sky over rows of file cards.
QPixmap AboutBackground(QSize size);
// The about box's emblem: a stack of file cards with a numbering tag.
QPixmap AboutEmblem(QSize size);

}  // namespace brx::ui
