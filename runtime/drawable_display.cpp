// A window that is never shown gets a 1 x 1 backing store: its paint device has a paint engine
// exactly when the screen's pixel format is one the toolkit can draw in.
#include "runtime/drawable_display.h"

#include <QBackingStore>
#include <QPaintDevice>
#include <QSize>
#include <QWindow>

namespace quenwick::runtime {

bool CanDrawWindows() {
  QWindow probe;
  QBackingStore store(&probe);
  store.resize(QSize(1, 1));
  const QPaintDevice* device = store.paintDevice();
  return device != nullptr && device->paintEngine() != nullptr;
}

}  // namespace quenwick::runtime
