#pragma once
// The toolbar's icons: the desktop theme's icon where the theme has one, otherwise our own
// glyph drawn in code.
#include <QIcon>

namespace brx::ui {

enum class ToolGlyph {
    Preview, EditAsText, NewList, OpenList, SaveList, Search, AddFiles, Unlist, SelectAll,
    UnlistAll, MoveUp, MoveDown, Options, ResetOptions, About,
    // The name editor's
    Cancel, Reimport, Copy, Paste, UpperCase, LowerCase, TitleCase,
};

QIcon ToolbarIcon(ToolGlyph glyph);

}  // namespace brx::ui
