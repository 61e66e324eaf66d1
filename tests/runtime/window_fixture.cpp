// Building the window for a test.
#include "window_fixture.h"

#include <QTest>
#include <algorithm>

#include "resources/window_description.h"
#include "runtime/image1_pictures.h"
#include "runtime/picture_decoding.h"

const std::vector<quenwick::PictureRef>& StoredPictures() {
  // A function-local static is built once, on first use, so every fixture in the program shares
  // one decoding.
  static const std::vector<quenwick::PictureRef> pictures = [] {
    quenwick::runtime::PictureDecoding decoding(quenwick::description::kQuenwickValve.image1);
    return quenwick::runtime::Image1Pictures(decoding);
  }();
  return pictures;
}

// `errors` and `events` are declared before `window`, so they exist before the window that takes
// them and outlive it.
WindowFixture::WindowFixture()
    : window(std::make_unique<quenwick::runtime::FormWindow>(quenwick::description::kQuenwickValve,
                                                             StoredPictures(), errors)) {
  // Binds the window to `events`, so each event is logged by the recorder.
  window->Bind(events);
}

bool WindowFixture::ShowAndActivate() {
  window->ShowForm();
  if (!QTest::qWaitForWindowActive(window.get())) {
    return false;
  }
  // Activation is delivered after the window becomes active, so this waits for its "Activate"
  // entry in the log.
  const auto activated = [this] {
    return std::count(events.log.begin(), events.log.end(), "Activate") > 0;
  };
  return QTest::qWaitFor(activated);
}
