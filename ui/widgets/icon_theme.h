#pragma once
// File icons need an icon theme. Without a desktop environment Qt names none (or only the
// bare fallback "hicolor", which has no file-type icons): then an installed theme is taken,
// Adwaita first, then hicolor.
#include <QString>
#include <QStringList>

namespace brx::ui {

// The theme the program uses now: the desktop's when it names an installed one, else the
// first installed of Adwaita and hicolor. Call once after the application object exists.
void ChooseIconTheme();

// Whether a theme of this name lies in one of Qt's icon theme folders.
bool IconThemeInstalled(const QString& name);

}  // namespace brx::ui
