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

// The size that fits `picture` into a `side` x `side` square.
QSize FitInSquare(const QImage& picture, int side) {
  return picture.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo({1, 1});
}

// `shrunk` centred in a `side` x `side` square, the rest transparent.
QImage Centred(const QImage& shrunk, int side) {
  QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  const int left = (side - shrunk.width()) / 2;
  const int top = (side - shrunk.height()) / 2;
  for (int y = 0; y < shrunk.height(); ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(shrunk.constScanLine(y)), shrunk.width(),
                reinterpret_cast<QRgb*>(square.scanLine(top + y)) + left);
  }
  return square;
}

}  // namespace

QIcon IconFromPicture(const QImage& picture) {
  if (picture.isNull()) {
    return {};
  }
  // The small icon is shrunk from the large one: the picture is read only once.
  const QSize large_size = FitInSquare(picture, 64);
  const QImage large = BoxAverage(picture, large_size.width(), large_size.height());
  const QSize small_size = FitInSquare(large, 32);
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(Centred(large, 64)));
  icon.addPixmap(
      QPixmap::fromImage(Centred(BoxAverage(large, small_size.width(), small_size.height()), 32)));
  return icon;
}

}  // namespace quenwick::runtime
