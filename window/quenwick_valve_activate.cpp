// Activation: fills the frame table from the stored pictures, then starts the animation.
#include "window/quenwick_valve.h"

namespace quenwick {

using namespace literals;

void Quenwick_Valve::OnActivate() {
  for (std::int16_t i = 0; i < kFrameCount; ++i) {
    PictureRef picture;
    CheckStatus(runtime_.Image1ElementPicture(i, picture), "Image1", "IControlArray", "Item");
    pic[static_cast<std::size_t>(i)] = std::move(picture);
    // Keeps the window responsive while the table fills; ticks and input may run in here.
    runtime_.LetPendingEventsRun();
  }
  // No yield between these four: a tick sees the cycle constants either all set or none.
  n = kRunning;
  hl = 0_i16;
  v1 = static_cast<std::int16_t>(kCycleFrames - 1);
  v2 = static_cast<std::int16_t>(kCycleFrames);
}

}  // namespace quenwick
