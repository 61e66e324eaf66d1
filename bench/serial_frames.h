// The baselines' way of getting the pictures: the same embedded JPEGs, decoded one after
// another with a plain QImage, as a program without any start-up work of its own would.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "window/frame_count.h"

namespace quenwick::bench {

inline std::vector<QImage> DecodeFramesSerially() {
  std::vector<QImage> frames;
  frames.reserve(kFrameCount);
  for (int i = 0; i < kFrameCount; ++i) {
    frames.emplace_back(QString(":/frames/frame%1.jpg").arg(i, 2, 10, QChar('0')));
  }
  return frames;
}

}  // namespace quenwick::bench
