// The start-up floor: a bare Qt program that decodes the pictures serially and then maps a
// window of the program's size. Nothing it does could be left out by a real program.
#include <QApplication>
#include <QWidget>

#include "bench/serial_frames.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::vector<QImage> frames = quenwick::bench::DecodeFramesSerially();
  for (const QImage& frame : frames) {
    if (frame.isNull()) {
      return 1;
    }
  }
  QWidget window;
  window.resize(799, 602);
  window.show();
  return application.exec();
}
