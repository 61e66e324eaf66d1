// Parallel decoding of the stored pictures: one worker per core takes the next undecoded one.
#include "runtime/picture_decoding.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/image_picture.h"

namespace quenwick::runtime {
namespace {

// The decoded image, or why it could not be decoded.
struct Decoded {
  QImage image;
  std::string error;
};

Decoded Decode(std::string_view resource_path) {
  const QString path = QString::fromUtf8(resource_path.data(), std::ssize(resource_path));
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) {
    return {{},
            "cannot decode picture " + std::string(resource_path) + ": " +
                reader.errorString().toStdString()};
  }
  // The screen's native format: drawing it is a plain copy of rows.
  if (image.format() != QImage::Format_RGB32) {
    image.convertTo(QImage::Format_RGB32);
  }
  return {std::move(image), {}};
}

}  // namespace

std::vector<PictureRef> DecodePictures(std::span<const std::string_view> resource_paths) {
  if (resource_paths.empty()) {
    return {};
  }
  std::vector<Decoded> decoded(resource_paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < decoded.size(); i = next++) {
      decoded[i] = Decode(resource_paths[i]);
    }
  };
  const std::size_t workers =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, resource_paths.size());
  {
    std::vector<std::jthread> threads;
    for (std::size_t w = 1; w < workers; ++w) {
      threads.emplace_back(work);
    }
    work();
  }

  std::vector<PictureRef> pictures;
  pictures.reserve(decoded.size());
  for (Decoded& d : decoded) {
    if (!d.error.empty()) {
      throw std::runtime_error(d.error);
    }
    pictures.push_back(std::make_shared<const ImagePicture>(std::move(d.image)));
  }
  return pictures;
}

}  // namespace quenwick::runtime
