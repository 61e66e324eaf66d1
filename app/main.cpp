// The program: prepare the process, start the toolkit under a watchdog while the stored pictures
// are decoded beside it, build the window from its description, bind its events to the handlers of
// `Quenwick_Valve`, show it and run the event loop.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "resources/window_description.h"
#include "runtime/application_start.h"
#include "runtime/failure_line.h"
#include "runtime/form_window.h"
#include "runtime/image1_pictures.h"
#include "runtime/picture_decoding.h"
#include "runtime/process_setup.h"
#include "runtime/session_bus.h"
#include "runtime/start_watchdog.h"
#include "runtime/watched_show.h"
#include "window/quenwick_valve.h"

int main() {
  using namespace quenwick;
  // First, before any other thread or connection exists.
  runtime::PrepareProcess();
  const std::optional<std::string> session_bus = runtime::SettleSessionBus();
  runtime::StartWatchdog watchdog(runtime::kStartLimit);
  const description::WindowDescription& description = description::kQuenwickValve;
  runtime::PictureDecoding decoding(description.image1);
  watchdog.Waiting("the X server at " + runtime::DisplayInUse());
  const auto application = runtime::StartApplication();

  std::vector<PictureRef> image1;
  try {
    image1 = runtime::Image1Pictures(decoding);
  } catch (const std::exception& error) {
    runtime::WriteFailureLine(error.what());
    return 1;
  }

  runtime::FormWindow window(description, std::move(image1), std::cerr);
  Quenwick_Valve valve(window);
  window.Bind(valve);
  runtime::ShowWatched(window, watchdog, session_bus);
  return application->exec();
}
