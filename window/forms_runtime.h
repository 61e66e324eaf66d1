// What the window's handlers need of the forms runtime that hosts them, in plain C++. The real
// runtime implements it on a toolkit; the tests implement it with a recording fake.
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

}  // namespace quenwick
