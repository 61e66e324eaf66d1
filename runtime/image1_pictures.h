// The pictures of `Image1` as the runtime holds them: images over the pixels decoded beside the
// toolkit's start.
#pragma once

#include <vector>

#include "runtime/picture_decoding.h"
#include "window/forms_runtime.h"

namespace quenwick::runtime {

// Waits for `decoding` (PictureDecoding::Finish, which may throw) and gives each decoded picture
// as an image that draws without conversion and keeps the pixels alive.
std::vector<PictureRef> Image1Pictures(PictureDecoding& decoding);

}  // namespace quenwick::runtime
