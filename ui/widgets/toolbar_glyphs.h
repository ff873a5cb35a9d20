#pragma once
// The toolbar's icons: the desktop theme's icon where the theme has one, otherwise our own
// glyph drawn in code.
#include <QIcon>

enum class TToolGlyph {
    Preview, EditAsText, NewList, OpenList, SaveList, Search, AddFiles, Unlist, SelectAll,
    UnlistAll, MoveUp, MoveDown, Options, ResetOptions, About,
};

QIcon ToolbarIcon(TToolGlyph glyph);
