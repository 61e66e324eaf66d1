// A picture box's own coordinate scale: pixels of its inner area to the units the handlers get.
#pragma once

namespace quenwick::runtime {

struct ScalePoint {
  float x;
  float y;
};

struct BoxScale {
  int inner_width_px;
  int inner_height_px;
  float width_units;
  float height_units;

  // Computed in double and rounded once to float: the scale's own values stay exact.
  ScalePoint ToUnits(double x_px, double y_px) const {
    return {static_cast<float>(x_px * width_units / inner_width_px),
            static_cast<float>(y_px * height_units / inner_height_px)};
  }
};

}  // namespace quenwick::runtime
