// The crank-slider numbers that the frame renderer draws: the slide's ends of travel, the
// matching positions of frames k and 20 - k, the fixed shaft and the crank's turn on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mechanism.h"

namespace {

using frames::Pose;
using frames::PoseOf;

// Euclidean length, from the vector's dot product with itself.
double Length(frames::Vec3 v) {
  return std::sqrt(frames::Dot(v, v));
}

TEST(FrameKinematics, RodKeepsItsLengthAndThePinStaysOnTheCrankCircle) {
  for (int f = 1; f <= frames::kCycleFrames; ++f) {
    SCOPED_TRACE(f);
    const Pose p = PoseOf(f);
    // Every frame keeps the rod length, and the pin stays one crank radius from the shaft axis at
    // (kShaftX, kRodPlaneY, 0).
    EXPECT_NEAR(Length(p.pin - p.small_end), frames::dim::kRodLength, 1e-9);
    EXPECT_NEAR(Length(p.rod_dir), 1.0, 1e-9);
    const frames::Vec3 axis{frames::dim::kShaftX, frames::dim::kRodPlaneY, 0.0};
    EXPECT_NEAR(Length(p.pin - axis), frames::dim::kCrankRadius, 1e-9);
    // EXPECT_DOUBLE_EQ allows only rounding error, not a tolerance.
    EXPECT_DOUBLE_EQ(p.small_end.z, 0.0) << "the small end runs on the bore's axis";
  }
}

TEST(FrameKinematics, FramesOneAndTenAreTheEndsOfTheSlideTravel) {
  // Frame 1 sets the zero of slide_offset; frame 10 lies one full stroke, twice the crank radius,
  // beyond it.
  const double nearest = PoseOf(1).slide_offset, farthest = PoseOf(10).slide_offset;
  EXPECT_NEAR(nearest, 0.0, 1e-9);
  EXPECT_NEAR(farthest - nearest, 2 * frames::dim::kCrankRadius, 1e-9);
  for (int f = 1; f <= frames::kCycleFrames; ++f) {
    SCOPED_TRACE(f);
    // Other frames stay at least 1e-3 inside, so only these two frames reach the ends.
    if (f != 1) {
      EXPECT_GT(PoseOf(f).slide_offset, nearest + 1e-3);
    }
    if (f != 10) {
      EXPECT_LT(PoseOf(f).slide_offset, farthest - 1e-3);
    }
  }
  EXPECT_LT(PoseOf(1).pin.x, frames::dim::kShaftX) << "frame 1 points the crank at the end plate";
  EXPECT_GT(PoseOf(10).pin.x, frames::dim::kShaftX);
}

TEST(FrameKinematics, FramesKAndTwentyMinusKShareTheSlidePositionOnOppositeSides) {
  // Pairs 2 with 18, and so on up to 9 with 11.
  for (int k = 2; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const Pose a = PoseOf(k), b = PoseOf(20 - k);
    EXPECT_NEAR(a.slide_offset, b.slide_offset, 1e-9);
    EXPECT_NEAR(a.pin.z, -b.pin.z, 1e-9);
    // Keeps the mirrored-pin check from passing with both pins on the axis.
    EXPECT_GT(std::abs(a.pin.z), 1.0) << "the crank is off the bore's axis";
  }
}

TEST(FrameKinematics, ShaftEndSitsAtItsPixelAndTheSlideTravelsAbout155Pixels) {
  const frames::Camera cam = frames::CycleCamera();
  const frames::Pixel end = frames::Project(cam, frames::ShaftEndCentre());
  EXPECT_NEAR(end.x, 424.0, 2.0);
  EXPECT_NEAR(end.y, 213.0, 2.0);
  const frames::Pixel a = frames::Project(cam, PoseOf(1).small_end);
  const frames::Pixel b = frames::Project(cam, PoseOf(10).small_end);
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 155.0, 3.0);
  // a.y - b.y because screen y grows downward: the angle is positive when frame 10's small end is
  // higher than frame 1's.
  const double rise = std::atan2(a.y - b.y, b.x - a.x) * 180.0 / std::numbers::pi;
  EXPECT_NEAR(rise, 20.0, 3.0) << "the bore rises to the right";
}

TEST(FrameKinematics, CrankTurnsTwentyDegreesAnticlockwiseOnScreenPerFrame) {
  const frames::Camera cam = frames::CycleCamera();
  const frames::Pixel centre = frames::Project(cam, frames::ShaftEndCentre());
  const auto screen_angle = [&](int f) {
    const frames::Pose p = PoseOf(f);
    // The tip is 10 units along crank_dir from the shaft end; its angle is measured anticlockwise
    // from screen right.
    const frames::Pixel tip = frames::Project(cam, frames::ShaftEndCentre() + 10.0 * p.crank_dir);
    return std::atan2(centre.y - tip.y, tip.x - centre.x) * 180.0 / std::numbers::pi;
  };
  for (int f = 1; f <= frames::kCycleFrames; ++f) {
    SCOPED_TRACE(f);
    const double step =
        std::remainder(screen_angle(f % frames::kCycleFrames + 1) - screen_angle(f), 360.0);
    EXPECT_NEAR(step, 20.0, 6.0) << "anticlockwise, with the camera's slant";
  }
  EXPECT_LT(std::abs(std::remainder(screen_angle(1) - 180.0, 360.0)), 30.0)
      << "frame 1 points the crank left, towards the end plate";
}

}  // namespace
