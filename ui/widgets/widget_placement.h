#pragma once
// A window's placement as the 44-byte record the settings keep ("MainWinPos", "AddWinPos",
// "EditWinPos"): the show state and the normal (restored) rectangle in screen pixels.
#include "settings/stored_settings.h"

class QRect;
class QScreen;
class QWidget;

namespace brx::ui {

// The placement of a top-level window: its state and its normal geometry.
brx::WINDOWPLACEMENT PlacementOf(const QWidget& window);
// Gives the window the stored normal geometry and state. A rectangle that no longer fits
// (another scale, another monitor) is shrunk and moved onto the screen it lies on, or onto
// the window's screen when it lies on none, so the window never opens out of reach. False
// when the record holds no usable rectangle (nothing changes then).
bool ApplyPlacement(QWidget& window, const brx::WINDOWPLACEMENT& placement);

// rect made to fit the available room of the screen its centre is on (else fallback's, else
// the primary one): no larger than that room, moved onto it the shortest way.
QRect FitOnScreen(const QRect& rect, QScreen* fallback);

// Once a window is shown and its frame is known: the frame too is brought onto the screen
// (a restored placement covers the client area only).
void KeepFrameOnScreen(QWidget& window);

// Puts a fixed-size dialog in the middle of the screen it will appear on (the owner's, else
// the primary one), rather than over its owner.
void CentreOnScreen(QWidget& dialog);

}  // namespace brx::ui
