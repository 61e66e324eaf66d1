// Whether the toolkit can draw on the display's windows at all: on some screens (8-bit colour)
// it has no pixel format and every paint fails.
#pragma once

namespace quenwick::runtime {

// Asks for the drawing surface of a window that is never shown. Needs the application object.
bool CanDrawWindows();

}  // namespace quenwick::runtime
