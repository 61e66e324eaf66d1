// The valve mechanism as numbers: its dimensions, the crank-slider kinematics of each
// animation frame and the two cameras, shared by the pose writer and the tests.
#pragma once

#include <cmath>
#include <numbers>

#include "window/frame_count.h"

namespace frames {

struct Vec3 {
  double x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double s, Vec3 a) {
  return {s * a.x, s * a.y, s * a.z};
}
inline double Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalized(Vec3 a) {
  return (1.0 / std::sqrt(Dot(a, a))) * a;
}

// Model space (POV-Ray's left-handed axes): the bore runs along +x from the end plate at x = 0,
// the lengthwise cut is the plane y = 0 with the viewer on the +y side, and the crankshaft
// stands along +y. Looking down from +y with x to the right, +z is away from the viewer.
namespace dim {
inline constexpr double kCrankRadius = 20.0;
inline constexpr double kRodLength = 58.0;
// Where the slide's small-end pin sits when the slide is nearest the end plate.
inline constexpr double kPinNearX = 26.0;
inline constexpr double kShaftX = kPinNearX + kRodLength + kCrankRadius;
// Height of the plane in which the rod swings (below the crank arm, so it clears the shaft).
inline constexpr double kRodPlaneY = -8.0;
}  // namespace dim

using quenwick::kCycleFrames;
inline constexpr double kDegreesPerFrame = 360.0 / kCycleFrames;

// Crank angle of cycle frame 1..kCycleFrames in degrees; 0 points the crank at the end plate.
inline double CrankDegrees(int frame) {
  return (frame - 1) * kDegreesPerFrame;
}

struct Pose {
  Vec3 crank_dir;       // unit vector from the shaft axis towards the crank pin
  Vec3 pin;             // crank pin centre in the rod plane
  Vec3 small_end;       // small-end pin centre in the rod plane; moves with the slide
  Vec3 rod_dir;         // unit vector from the small end towards the crank pin
  double slide_offset;  // slide travel from its position nearest the end plate
};

// Crank-slider kinematics. The crank turns anticlockwise as seen from the viewer (+y): from
// -x (towards the end plate) through -z (towards the viewer's lower screen edge) to +x.
inline Pose PoseOf(int frame) {
  using namespace dim;
  const double a = CrankDegrees(frame) * std::numbers::pi / 180.0;
  const double r = kCrankRadius;
  const double rod_dx = std::sqrt(kRodLength * kRodLength - r * r * std::sin(a) * std::sin(a));
  Pose p;
  p.crank_dir = {-std::cos(a), 0.0, -std::sin(a)};
  p.pin = {kShaftX + r * p.crank_dir.x, kRodPlaneY, r * p.crank_dir.z};
  // Slide position along the bore measured from the shaft: r cos + sqrt(L^2 - r^2 sin^2).
  const double from_shaft = r * std::cos(a) + rod_dx;
  p.small_end = {kShaftX - from_shaft, kRodPlaneY, 0.0};
  p.rod_dir = (1.0 / kRodLength) * (p.pin - p.small_end);
  p.slide_offset = p.small_end.x - kPinNearX;
  return p;
}

// A POV-Ray perspective camera given by location, look_at, sky and horizontal angle.
struct Camera {
  Vec3 location, look_at, sky;
  double angle_deg;
};

inline constexpr int kImageWidth = 800;
inline constexpr int kImageHeight = 600;

// Shaft end-face centre: fixed in every cycle frame.
inline constexpr double kShaftTopY = 44.0;
inline Vec3 ShaftEndCentre() {
  return {dim::kShaftX, kShaftTopY, 0.0};
}

// Looks down into the cut housing from about 62 degrees above the cut plane, from the side
// of the viewer's screen edge, rolled so that the bore rises 20 degrees to the right.
inline Camera CycleCamera() {
  const double roll = 20.0 * std::numbers::pi / 180.0;
  const Vec3 look_at{92.11, 0.0, 4.40};
  const Vec3 view = Normalized(Vec3{0.0, 1.0, -0.53});
  const Vec3 screen_up = Normalized(Cross(Vec3{1.0, 0.0, 0.0}, view));
  const Vec3 sky = std::cos(roll) * screen_up + std::sin(roll) * Vec3{1.0, 0.0, 0.0};
  return {look_at + 380.24 * view, look_at, sky, 30.0};
}

// The still overview: farther away, more from above and from the opposite side, so that the
// end plate lies at the upper right.
inline Camera OverviewCamera() {
  const double roll = 22.0 * std::numbers::pi / 180.0;
  const Vec3 look_at{128.0, 0.0, 0.0};
  const Vec3 view = Normalized(Vec3{0.0, 1.0, 0.36});
  const Vec3 screen_up = Normalized(Cross(Vec3{-1.0, 0.0, 0.0}, view));
  const Vec3 sky = std::cos(roll) * screen_up + std::sin(roll) * Vec3{-1.0, 0.0, 0.0};
  return {look_at + 560.0 * view, look_at, sky, 40.0};
}

struct Pixel {
  double x, y;
};

// Where POV-Ray draws a model point: the same vectors it derives from look_at, sky and angle.
inline Pixel Project(const Camera& c, Vec3 p) {
  const double aspect = double(kImageWidth) / kImageHeight;
  const Vec3 dir = Normalized(c.look_at - c.location);
  const Vec3 right = Normalized(Cross(c.sky, dir));
  const Vec3 up = Normalized(Cross(dir, right));
  const double focal = 0.5 * aspect / std::tan(c.angle_deg * std::numbers::pi / 360.0);
  const Vec3 d = p - c.location;
  const double depth = Dot(d, dir) / focal;
  const double s = Dot(d, right) / depth / aspect;
  const double t = Dot(d, up) / depth;
  return {(0.5 + s) * kImageWidth, (0.5 - t) * kImageHeight};
}

}  // namespace frames
