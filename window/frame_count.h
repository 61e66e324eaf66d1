// How many frames the animation has: the still overview, entry 0, and the crank cycle, entries 1
// to kCycleFrames. The one place the number is said; the pictures, the window and the tools
// follow it.
#pragma once

namespace quenwick {

inline constexpr int kCycleFrames = 18;
inline constexpr int kFrameCount = 1 + kCycleFrames;

}  // namespace quenwick
