// The input handlers: keys, pointer movement, click and double click, and the end sequence.
#include <cmath>
#include <string>
#include <string_view>

#include "window/conversions.h"
#include "window/quenwick_valve.h"

namespace quenwick {

using namespace literals;

namespace {

float FiniteOrFault(float value) {
  if (!std::isfinite(value)) {
    throw FloatingPointFault();
  }
  return value;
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
  if (KeyAscii == kEscape) {
    EndSequence();
    return;
  }
  // A key matches a command when the string of its code is the command's character.
  const std::u16string typed = CharacterFromCode(KeyAscii);
  for (const CommandKey& command : kCommandKeys) {
    if (typed == std::u16string_view(&command.character, 1)) {
      n = command.request;
    }
  }
}

void Quenwick_Valve::OnPictureMouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X,
                                        float& Y) {
  // In single precision, as `XYold` keeps it.
  const float sum = X + Y;
  if (nm == 0_i16) {
    // Computed in double: rounding the product to a float could land on the other side of a
    // halfway point and give the neighbouring period.
    const double value = static_cast<double>(X) * static_cast<double>(Y) / 500.0 + 1.0;
    if (!std::isfinite(value)) {
      throw FloatingPointFault();
    }
    CheckStatus(runtime_.SetTimer1Interval(RoundToInt32(value)), "Timer1", "ITimer", "Interval");
  } else if (WindowVariable::Float32(FiniteOrFault(sum)) < XYold) {
    n = kStepBackRequest;
  } else {
    n = kStepForwardRequest;
  }
  XYold = WindowVariable::Float32(FiniteOrFault(sum));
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
