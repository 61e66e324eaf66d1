// Picks the window's own MapNotify and DestroyNotify out of the X11 events.
#include "runtime/native_window_events.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <utility>

namespace quenwick::runtime {

NativeWindowEvents::NativeWindowEvents(const QWidget& window, std::function<void()> first_mapped,
                                       std::function<void()> destroyed)
    : window_(window), first_mapped_(std::move(first_mapped)), destroyed_(std::move(destroyed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowEvents::~NativeWindowEvents() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool NativeWindowEvents::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (event_type != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const WId native = window_.internalWinId();
  // Only the server's own notices count: one sent by a client (top bit set) changes nothing.
  switch (event->response_type) {
    case XCB_MAP_NOTIFY:
      if (!mapped_ && native != 0 &&
          static_cast<const xcb_map_notify_event_t*>(message)->window == native) {
        mapped_ = true;
        first_mapped_();
      }
      return false;
    case XCB_DESTROY_NOTIFY:
      if (native != 0 &&
          static_cast<const xcb_destroy_notify_event_t*>(message)->window == native) {
        destroyed_();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace quenwick::runtime
