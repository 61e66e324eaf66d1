// The contract between the window and the forms runtime that hosts it, both ways, in plain C++:
// what the handlers may ask of the runtime (`FormsRuntime`) and the six handlers that the runtime
// calls (`FormHandlers`). The real runtime is built on a toolkit; the tests stand in for either
// side.
#pragma once

#include <cstdint>
#include <memory>

#include "window/runtime_error.h"

namespace quenwick {

// A decoded picture. The runtime derives its own kind; the window only passes references on.
class Picture {
 public:
  virtual ~Picture() = default;
};

// A shared reference to a picture; empty means no picture.
using PictureRef = std::shared_ptr<const Picture>;

class FormsRuntime {
 public:
  virtual ~FormsRuntime() = default;

  // Shows `picture` in `Picture1`; an empty reference clears it.
  virtual Status SetPicture1Picture(const PictureRef& picture) = 0;
  // Sets `Timer1`'s period in milliseconds.
  virtual Status SetTimer1Interval(std::int32_t milliseconds) = 0;
  // The picture held by element `index` of `Image1`; fails for an index with no element.
  virtual Status Image1ElementPicture(std::int16_t index, PictureRef& picture) = 0;
  // Runs every waiting window event to its end, nested inside the caller, then returns.
  virtual void LetPendingEventsRun() = 0;
  // The window's before-end method, called on the window itself just before the program ends.
  virtual Status BeforeEnd() = 0;
  // Ends the program at once: the call does not return and no handler runs after it.
  virtual void EndProgram() = 0;
};

// The window's event handlers, as the runtime calls them: each on its own, never nested in another
// except inside `LetPendingEventsRun`. Arguments are passed by reference, and a handler may change
// them.
class FormHandlers {
 public:
  virtual ~FormHandlers() = default;

  virtual void OnActivate() = 0;
  virtual void OnPictureClick() = 0;
  virtual void OnPictureDoubleClick() = 0;
  // `KeyAscii`: the character typed, as a 16-bit signed code.
  virtual void OnPictureKey(std::int16_t& KeyAscii) = 0;
  // `X`, `Y`: the pointer in `Picture1`'s own scale; `Button`: 1 while the left button is held.
  virtual void OnPictureMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                  float& Y) = 0;
  virtual void OnTimerTick() = 0;
};

}  // namespace quenwick
