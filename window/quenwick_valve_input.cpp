// The input handlers: keys, pointer movement, click and double click, and the end sequence.
#include <cmath>
#include <string_view>

#include "window/conversions.h"
#include "window/quenwick_valve.h"

namespace quenwick {

using namespace literals;

namespace {

// A key matches a command character when the string of its code equals that character.
bool IsCharacter(std::int16_t code, std::u16string_view command) {
  return CharacterFromCode(code) == command;
}

float CheckedSum(float x, float y) {
  const float sum = x + y;
  if (!std::isfinite(sum)) {
    throw FloatingPointFault();
  }
  return sum;
}

}  // namespace

void Quenwick_Valve::EndSequence() {
  CheckStatus(runtime_.BeforeEnd(), "Quenwick_Valve", "_Quenwick_Valve", "BeforeEnd");
  runtime_.EndProgram();
}

void Quenwick_Valve::OnPictureDoubleClick() {
  EndSequence();
}

void Quenwick_Valve::OnPictureKey(std::int16_t& KeyAscii) {
  constexpr std::int16_t kEscape = 27;
  if (KeyAscii == kEscape) {
    EndSequence();
    return;
  }
  // Each test is made for every key: the command characters are distinct, so one matches at most.
  if (IsCharacter(KeyAscii, u"-")) {
    n = kStartBackwardsRequest;
  }
  if (IsCharacter(KeyAscii, u"+") || IsCharacter(KeyAscii, u",")) {
    n = kStartForwardsRequest;
  }
  if (IsCharacter(KeyAscii, u"/")) {
    n = kStepBackRequest;
  }
  if (IsCharacter(KeyAscii, u"!")) {
    n = kStillView;
  }
  if (IsCharacter(KeyAscii, u"*") || IsCharacter(KeyAscii, u".")) {
    n = kStepForwardRequest;
  }
}

void Quenwick_Valve::OnPictureMouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X,
                                        float& Y) {
  if (nm == 0_i16) {
    // Computed in double: rounding the product to a float could land on the other side of a
    // halfway point and give the neighbouring period.
    const double value = static_cast<double>(X) * static_cast<double>(Y) / 500.0 + 1.0;
    if (!std::isfinite(value)) {
      throw FloatingPointFault();
    }
    CheckStatus(runtime_.SetTimer1Interval(RoundToInt32(value)), "Timer1", "ITimer", "Interval");
  } else {
    const float sum = CheckedSum(X, Y);
    if (WindowVariable::Float32(sum) < XYold) {
      n = kStepBackRequest;
    } else {
      n = kStepForwardRequest;
    }
  }
  XYold = WindowVariable::Float32(CheckedSum(X, Y));
}

void Quenwick_Valve::OnPictureClick() {
  if (nm == 0_i16) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = (nm + 1_i16) % 2_i16;
  if (nm == 0_i16) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}

}  // namespace quenwick
