// Each image lies over its own part of the decoding's block and holds the block, which is
// freed when the last of them goes.
#include "runtime/image1_pictures.h"

#include <QImage>
#include <memory>

#include "runtime/image_picture.h"

namespace quenwick::runtime {
namespace {

// The word 0xffRRGGBB per pixel that the decoding writes.
constexpr QImage::Format kDrawFormat = QImage::Format_RGB32;
constexpr int kBytesPerPixel = 4;

QImage ImageOver(const std::shared_ptr<PixelBlock>& block, const DecodedPicture& picture) {
  auto* holder = new std::shared_ptr<PixelBlock>(block);
  return QImage(
      picture.pixels, picture.width, picture.height, picture.width * kBytesPerPixel, kDrawFormat,
      [](void* info) { delete static_cast<std::shared_ptr<PixelBlock>*>(info); }, holder);
}

}  // namespace

std::vector<PictureRef> Image1Pictures(PictureDecoding& decoding) {
  const std::vector<DecodedPicture> decoded = decoding.Finish();
  const std::shared_ptr<PixelBlock> block = decoding.Block();
  std::vector<PictureRef> pictures;
  pictures.reserve(decoded.size());
  for (const DecodedPicture& picture : decoded) {
    pictures.push_back(std::make_shared<const ImagePicture>(ImageOver(block, picture)));
  }
  return pictures;
}

}  // namespace quenwick::runtime
