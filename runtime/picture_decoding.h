// Decodes the pictures of `Image1` from the embedded resources, all at once and in parallel.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "window/forms_runtime.h"

namespace quenwick::runtime {

// One decoded picture per resource path, in the order given, each in a format that draws
// without conversion. Throws std::runtime_error naming the first picture that fails.
std::vector<PictureRef> DecodePictures(std::span<const std::string_view> resource_paths);

}  // namespace quenwick::runtime
