// Two sizes cover what desktops show (window lists, task bars, switchers); they scale the
// nearest one. The shrinking is a plain box average on this thread: the toolkit's own scaling
// and conversion of a picture this large start worker threads, which a start under a tight
// thread limit cannot afford for an icon.
#include "runtime/window_icon.h"

#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace quenwick::runtime {
namespace {

// Each pixel of the result is the mean colour of the box of `picture` it covers.
QImage BoxAverage(const QImage& picture, int width, int height) {
  const QImage source = picture.format() == QImage::Format_RGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_RGB32);
  QImage result(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const int top = y * source.height() / height;
    const int bottom = std::max(top + 1, (y + 1) * source.height() / height);
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int left = x * source.width() / width;
      const int right = std::max(left + 1, (x + 1) * source.width() / width);
      std::uint64_t red = 0;
      std::uint64_t green = 0;
      std::uint64_t blue = 0;
      for (int row = top; row < bottom; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        for (int column = left; column < right; ++column) {
          red += static_cast<std::uint64_t>(qRed(in[column]));
          green += static_cast<std::uint64_t>(qGreen(in[column]));
          blue += static_cast<std::uint64_t>(qBlue(in[column]));
        }
      }
      const auto count = static_cast<std::uint64_t>(bottom - top) * (right - left);
      out[x] = qRgb(static_cast<int>(red / count), static_cast<int>(green / count),
                    static_cast<int>(blue / count));
    }
  }
  return result;
}

// `picture` shrunk to fit a `side` x `side` square, centred, the rest transparent.
QImage Square(const QImage& picture, int side) {
  const int width = std::max(
      1, picture.width() >= picture.height() ? side : side * picture.width() / picture.height());
  const int height = std::max(
      1, picture.height() >= picture.width() ? side : side * picture.height() / picture.width());
  const QImage shrunk = BoxAverage(picture, width, height);
  QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  const int left = (side - width) / 2;
  const int top = (side - height) / 2;
  for (int y = 0; y < height; ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(shrunk.constScanLine(y)), width,
                reinterpret_cast<QRgb*>(square.scanLine(top + y)) + left);
  }
  return square;
}

}  // namespace

QIcon IconFromPicture(const QImage& picture) {
  if (picture.isNull()) {
    return {};
  }
  const QImage large = Square(picture, 64);
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(large));
  icon.addPixmap(QPixmap::fromImage(Square(picture, 32)));
  return icon;
}

}  // namespace quenwick::runtime
