// The animation window: its shared animation state, its frame table and its six event handlers.
// The program creates one instance on the forms runtime and binds it to that runtime's events;
// the handlers reach the outside only through the runtime.
#pragma once

#include <array>
#include <cstdint>

#include "window/forms_runtime.h"
#include "window/frame_count.h"
#include "window/window_variable.h"

namespace quenwick {

// Values of the animation mode `n`.
inline constexpr std::int16_t kStillView = -3;
inline constexpr std::int16_t kStepBackRequest = -2;
inline constexpr std::int16_t kStartBackwardsRequest = -1;
inline constexpr std::int16_t kStopped = 0;
inline constexpr std::int16_t kRunning = 1;
inline constexpr std::int16_t kStepForwardRequest = 2;
inline constexpr std::int16_t kStartForwardsRequest = 3;

// A command key: the character typed and the value of `n` that it requests.
struct CommandKey {
  char16_t character;
  std::int16_t request;
};

// The command keys; every other key but Esc is ignored. The characters are distinct.
inline constexpr std::array kCommandKeys = {
    CommandKey{u'-', kStartBackwardsRequest},
    CommandKey{u'+', kStartForwardsRequest},
    CommandKey{u',', kStartForwardsRequest},
    CommandKey{u'/', kStepBackRequest},
    CommandKey{u'!', kStillView},
    CommandKey{u'*', kStepForwardRequest},
    CommandKey{u'.', kStepForwardRequest},
};

// The key that ends the program.
inline constexpr std::int16_t kEscape = 27;

class Quenwick_Valve final : public FormHandlers {
 public:
  explicit Quenwick_Valve(FormsRuntime& runtime) : runtime_(runtime) {}

  void OnActivate() override;
  void OnPictureClick() override;
  void OnPictureDoubleClick() override;
  void OnPictureKey(std::int16_t& KeyAscii) override;
  void OnPictureMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void OnTimerTick() override;

  // The window variables, all empty when the window is created. Nine of them, `k`, `nn`, `st`,
  // `ke`, `ke1`, `nmm`, `yyy`, `updo` and `spe`, are declared by the window but no handler reads
  // or writes them: they stay empty for the window's whole life.
  WindowVariable k;
  WindowVariable l;   // frame position in the cycle
  WindowVariable m;   // 1 while running backwards
  WindowVariable mm;  // 1 while running forwards
  WindowVariable n;   // animation mode
  WindowVariable nn;
  WindowVariable m1;   // `m` saved while step mode is on
  WindowVariable mm1;  // `mm` saved while step mode is on
  WindowVariable n1;   // `n` saved while step mode is on
  WindowVariable st;
  WindowVariable ke;
  WindowVariable ke1;
  WindowVariable nm;  // step-mode flag: empty or 0 speed mode, 1 step mode
  WindowVariable nmm;
  WindowVariable yyy;
  WindowVariable hl;  // block multiplier of the frame index
  WindowVariable updo;
  WindowVariable v1;  // backward step within the cycle
  WindowVariable v2;  // frames per cycle
  WindowVariable spe;
  WindowVariable XYold;  // X + Y of the last pointer movement over `Picture1`

 private:
  // Runs the window's before-end method and ends the program; leaves only by an error.
  void EndSequence();

  FormsRuntime& runtime_;
  std::array<PictureRef, kFrameCount> pic;
};

}  // namespace quenwick
