// The runtime's kind of picture: one decoded image, shared by reference and never copied.
#pragma once

#include <QImage>
#include <utility>

#include "window/forms_runtime.h"

namespace quenwick::runtime {

class ImagePicture final : public Picture {
 public:
  explicit ImagePicture(QImage image) : image_(std::move(image)) {}
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace quenwick::runtime
