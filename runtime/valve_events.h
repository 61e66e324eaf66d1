// Binds the window's events to the handlers of the animation window `Quenwick_Valve`, which it
// creates on the forms runtime given and owns.
#pragma once

#include "runtime/form_events.h"
#include "window/quenwick_valve.h"

namespace quenwick::runtime {

class ValveEvents final : public FormEvents {
 public:
  explicit ValveEvents(FormsRuntime& runtime) : valve_(runtime) {}

  void OnActivate() override { valve_.OnActivate(); }
  void OnPictureClick() override { valve_.OnPictureClick(); }
  void OnPictureDoubleClick() override { valve_.OnPictureDoubleClick(); }
  void OnPictureKey(std::int16_t& key_code) override { valve_.OnPictureKey(key_code); }
  void OnPictureMouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override {
    valve_.OnPictureMouseMove(button, shift, x, y);
  }
  void OnTimerTick() override { valve_.OnTimerTick(); }

  Quenwick_Valve& valve() { return valve_; }

 private:
  Quenwick_Valve valve_;
};

}  // namespace quenwick::runtime
