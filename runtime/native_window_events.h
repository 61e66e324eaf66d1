// The X11 events of the window that the toolkit does not act on: its first mapping, and its
// destruction by another client, as `xdotool windowclose` does (the toolkit would carry on
// with no window at all).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>

namespace quenwick::runtime {

class NativeWindowEvents final : public QAbstractNativeEventFilter {
 public:
  // From the event loop, calls `first_mapped` when the X11 window of `window` is first mapped
  // and `destroyed` when it is destroyed.
  NativeWindowEvents(const QWidget& window, std::function<void()> first_mapped,
                     std::function<void()> destroyed);
  ~NativeWindowEvents() override;
  NativeWindowEvents(const NativeWindowEvents&) = delete;
  NativeWindowEvents& operator=(const NativeWindowEvents&) = delete;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  const QWidget& window_;
  std::function<void()> first_mapped_;
  std::function<void()> destroyed_;
  bool mapped_ = false;
};

}  // namespace quenwick::runtime
