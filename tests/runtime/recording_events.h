// Test double for the handlers: records each event the window delivers, with its arguments, and
// runs a test's own code inside a handler when asked to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "window/forms_runtime.h"

struct PointerMove {
  std::int16_t buttons;
  std::int16_t shift;
  float x;
  float y;
};

class RecordingEvents final : public quenwick::FormHandlers {
 public:
  // Everything but ticks, in order: "Activate", "Click", "DoubleClick", "Key <code>", "Move".
  std::vector<std::string> log;
  std::vector<PointerMove> moves;
  int ticks = 0;
  // Runs inside every handler, given the handler's name, after it is logged.
  std::function<void(const std::string&)> inside;

  void OnActivate() override { Record("OnActivate", "Activate"); }
  void OnPictureClick() override { Record("OnPictureClick", "Click"); }
  void OnPictureDoubleClick() override { Record("OnPictureDoubleClick", "DoubleClick"); }
  void OnPictureKey(std::int16_t& key_code) override {
    Record("OnPictureKey", "Key " + std::to_string(key_code));
  }
  void OnPictureMouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override {
    moves.push_back({button, shift, x, y});
    Record("OnPictureMouseMove", "Move");
  }
  void OnTimerTick() override {
    ++ticks;
    if (inside) {
      inside("OnTimerTick");
    }
  }

 private:
  void Record(const std::string& handler, std::string entry) {
    log.push_back(std::move(entry));
    if (inside) {
      inside(handler);
    }
  }
};
