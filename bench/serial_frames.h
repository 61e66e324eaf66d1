// The baselines' way of getting the pictures: the same 19 embedded JPEGs, decoded one after
// another with a plain QImage, as a program without any start-up work of its own would.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace quenwick::bench {

inline std::vector<QImage> DecodeFramesSerially() {
  std::vector<QImage> frames;
  frames.reserve(19);
  for (int i = 0; i < 19; ++i) {
    frames.emplace_back(QString(":/frames/frame%1.jpg").arg(i, 2, 10, QChar('0')));
  }
  return frames;
}

}  // namespace quenwick::bench
