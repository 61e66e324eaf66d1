// Writes the POV-Ray declarations of one frame: the camera and the pose of every moving part.
// Usage: frame-pose <frame>, frame 0 the still overview and 1 up the crank cycle; frame-pose
// --count prints how many frames there are.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mechanism.h"

namespace {

void Declare(const char* name, double v) {
  std::printf("#declare %s = %.6f;\n", name, v);
}

void Declare(const char* name, frames::Vec3 v) {
  std::printf("#declare %s = <%.6f, %.6f, %.6f>;\n", name, v.x, v.y, v.z);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame-pose <frame 0..%d> | --count\n", frames::kCycleFrames);
    return 2;
  }
  if (std::string(argv[1]) == "--count") {
    std::printf("%d\n", quenwick::kFrameCount);
    return 0;
  }
  const int frame = std::atoi(argv[1]);
  if (frame < 0 || frame > frames::kCycleFrames || std::to_string(frame) != argv[1]) {
    std::fprintf(stderr, "frame-pose: frame must be 0 to %d\n", frames::kCycleFrames);
    return 2;
  }
  // The overview shows the crank as in frame 1.
  const frames::Pose pose = frames::PoseOf(frame == 0 ? 1 : frame);
  const frames::Camera cam = frame == 0 ? frames::OverviewCamera() : frames::CycleCamera();

  std::printf("#declare Overview = %s;\n", frame == 0 ? "true" : "false");
  Declare("CamLocation", cam.location);
  Declare("CamLookAt", cam.look_at);
  Declare("CamSky", cam.sky);
  Declare("CamAngle", cam.angle_deg);
  Declare("CrankRadius", frames::dim::kCrankRadius);
  Declare("RodLength", frames::dim::kRodLength);
  Declare("ShaftX", frames::dim::kShaftX);
  Declare("ShaftTopY", frames::kShaftTopY);
  Declare("RodPlaneY", frames::dim::kRodPlaneY);
  Declare("PinNearX", frames::dim::kPinNearX);
  Declare("CrankDir", pose.crank_dir);
  Declare("CrankPin", pose.pin);
  Declare("SmallEnd", pose.small_end);
  Declare("RodDir", pose.rod_dir);
  Declare("SlideOffset", pose.slide_offset);
  return 0;
}
