#pragma once
// A window's placement as the 44-byte record the settings keep ("MainWinPos", "AddWinPos",
// "EditWinPos"): the show state and the normal (restored) rectangle in screen pixels.
#include "settings/stored_settings.h"

class QWidget;

namespace brx::ui {

// The placement of a top-level window: its state and its normal geometry.
brx::WINDOWPLACEMENT PlacementOf(const QWidget& window);
// Gives the window the stored normal geometry and state. A rectangle whose centre lies on
// no screen keeps only its size, so the window never opens out of reach. False when the
// record holds no usable rectangle (nothing changes then).
bool ApplyPlacement(QWidget& window, const brx::WINDOWPLACEMENT& placement);

// Puts a fixed-size dialog in the middle of the screen it will appear on (the owner's, else
// the primary one), rather than over its owner.
void CentreOnScreen(QWidget& dialog);

}  // namespace brx::ui
