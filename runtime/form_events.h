// The six events that the window binds, each delivered with the arguments of its handler.
#pragma once

#include <cstdint>

namespace quenwick::runtime {

class FormEvents {
 public:
  virtual ~FormEvents() = default;

  virtual void OnActivate() = 0;
  virtual void OnPictureClick() = 0;
  virtual void OnPictureDoubleClick() = 0;
  virtual void OnPictureKey(std::int16_t& key_code) = 0;
  virtual void OnPictureMouseMove(std::int16_t& button, std::int16_t& shift, float& x,
                                  float& y) = 0;
  virtual void OnTimerTick() = 0;
};

}  // namespace quenwick::runtime
