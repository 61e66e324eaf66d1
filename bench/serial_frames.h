// The baselines' way of getting the pictures: the same embedded JPEGs, decoded one after
// another by Qt's own reader, as a program without any start-up work of its own would.
#pragma once

#include <QImage>
#include <span>
#include <vector>

#include "resources/window_description.h"

namespace quenwick::bench {

inline std::vector<QImage> DecodeFramesSerially() {
  std::vector<QImage> frames;
  frames.reserve(description::kQuenwickValve.image1.size());
  for (const std::span<const unsigned char> jpeg : description::kQuenwickValve.image1) {
    frames.push_back(QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG"));
  }
  return frames;
}

}  // namespace quenwick::bench
