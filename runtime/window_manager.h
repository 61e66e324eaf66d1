// The keyboard focus is the window manager's to give; with none on the display, nothing gives
// it, and the window takes it itself.
#pragma once

#include <QWidget>

namespace quenwick::runtime {

// True when an EWMH window manager manages the screen of `window`, which must have its native
// window. False on platforms other than X11.
bool WindowManagerPresent(const QWidget& window);

// Gives the mapped `window` the keyboard focus unless a window manager runs.
void TakeFocusWithoutWindowManager(const QWidget& window);

}  // namespace quenwick::runtime
