// Writes the POV-Ray declarations of one frame: the camera and the pose of every moving part.
// Usage: frame-pose <frame 0..18>; frame 0 is the still overview.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mechanism.h"

namespace {

void declare(const char* name, double v) {
  std::printf("#declare %s = %.6f;\n", name, v);
}

void declare(const char* name, frames::Vec3 v) {
  std::printf("#declare %s = <%.6f, %.6f, %.6f>;\n", name, v.x, v.y, v.z);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame-pose <frame 0..18>\n");
    return 2;
  }
  const int frame = std::atoi(argv[1]);
  if (frame < 0 || frame > frames::kCycleFrames || std::to_string(frame) != argv[1]) {
    std::fprintf(stderr, "frame-pose: frame must be 0 to %d\n", frames::kCycleFrames);
    return 2;
  }
  // The overview shows the crank as in frame 1.
  const frames::Pose pose = frames::poseOf(frame == 0 ? 1 : frame);
  const frames::Camera cam = frame == 0 ? frames::overviewCamera() : frames::cycleCamera();

  std::printf("#declare Overview = %s;\n", frame == 0 ? "true" : "false");
  declare("CamLocation", cam.location);
  declare("CamLookAt", cam.look_at);
  declare("CamSky", cam.sky);
  declare("CamAngle", cam.angle_deg);
  declare("CrankRadius", frames::dim::kCrankRadius);
  declare("RodLength", frames::dim::kRodLength);
  declare("ShaftX", frames::dim::kShaftX);
  declare("ShaftTopY", frames::kShaftTopY);
  declare("RodPlaneY", frames::dim::kRodPlaneY);
  declare("PinNearX", frames::dim::kPinNearX);
  declare("CrankDir", pose.crank_dir);
  declare("CrankPin", pose.pin);
  declare("SmallEnd", pose.small_end);
  declare("RodDir", pose.rod_dir);
  declare("SlideOffset", pose.slide_offset);
  return 0;
}
