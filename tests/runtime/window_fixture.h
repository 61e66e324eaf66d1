// The window as the program builds it, from the stored description and its decoded pictures,
// with its events going to a recorder; the pictures are decoded once per test program.
#pragma once

#include <memory>
#include <sstream>
#include <vector>

#include "recording_events.h"
#include "runtime/form_window.h"

const std::vector<quenwick::PictureRef>& StoredPictures();

struct WindowFixture {
  RecordingEvents events;
  std::ostringstream errors;
  std::unique_ptr<quenwick::runtime::FormWindow> window;

  WindowFixture();
  // Shows the window and waits until it is active and its activation has been delivered.
  bool ShowAndActivate();
};
