// What showing waits for: the session bus while the window is shown, then the X server until
// the window is exposed; an event filter on the window's surface sees the first exposure.
#include "runtime/watched_show.h"

#include <QEvent>
#include <QObject>
#include <QWindow>

#include "runtime/application_start.h"

namespace quenwick::runtime {
namespace {

class DisarmWhenExposed final : public QObject {
 public:
  DisarmWhenExposed(QWindow& surface, StartWatchdog& watchdog)
      : QObject(&surface), watchdog_(watchdog) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* surface = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && surface != nullptr && surface->isExposed()) {
      watchdog_.Disarm();
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  StartWatchdog& watchdog_;
};

}  // namespace

void ShowWatched(FormWindow& window, StartWatchdog& watchdog,
                 const std::optional<std::string>& session_bus) {
  watchdog.Waiting(session_bus ? "the session bus at " + *session_bus
                               : "the X server at " + DisplayInUse());
  window.ShowForm();
  QWindow* surface = window.windowHandle();
  if (surface == nullptr || surface->isExposed()) {
    watchdog.Disarm();
    return;
  }
  watchdog.Waiting("the X server at " + DisplayInUse() + " to show the window");
  surface->installEventFilter(new DisarmWhenExposed(*surface, watchdog));
}

}  // namespace quenwick::runtime
