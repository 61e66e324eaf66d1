// The toolkit aborts the process when it finds no display, and libraries below it write to
// stderr directly. While it starts, its messages and that output are held back: a failed start
// becomes one failure line and exit status 1, a good one passes them on as failure lines.
#include "runtime/application_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLatin1String>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/drawable_display.h"
#include "runtime/failure_line.h"
#include "runtime/stderr_capture.h"

namespace quenwick::runtime {
namespace {

struct HeldMessage {
  QtMsgType type;
  const char* category;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

// Output written straight to stderr while the toolkit starts.
std::optional<StderrCapture>& HeldOutput() {
  static std::optional<StderrCapture> written;
  return written;
}

// What was said while starting, on one line: why the display could not be used.
std::string HeldOnOneLine() {
  std::string line;
  const auto add = [&line](const QString& said) {
    const QString simplified = said.simplified();
    if (!simplified.isEmpty()) {
      line += "; ";
      line += simplified.toStdString();
    }
  };
  if (HeldOutput()) {
    add(QString::fromStdString(HeldOutput()->Release()));
  }
  for (const HeldMessage& message : Held()) {
    add(message.text);
  }
  return line;
}

[[noreturn]] void EndStart(std::string_view what) {
  WriteFailureLine(std::string(what) + " (" + DisplayInUse() + ")" + HeldOnOneLine());
  std::_Exit(1);
}

// The toolkit cannot run without the threads it starts (its X event reader, its D-Bus
// connection), yet only warns when the system refuses one, and then hangs.
void EndIfAThreadWasRefused(const QString& text) {
  if (text.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
    if (HeldOutput()) {
      HeldOutput()->Release();
    }
    WriteFailureLine("the toolkit cannot start a thread it needs: " + text.toStdString());
    std::_Exit(1);
  }
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    EndStart("cannot open a display to show the window on");
  }
  EndIfAThreadWasRefused(text);
  Held().push_back({type, context.category, text});
}

void PrintAsFailureLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  EndIfAThreadWasRefused(text);
  WriteFailureLine(qFormatLogMessage(type, context, text).toStdString());
}

// Passes on what was written to stderr during a good start, each line as a failure line.
void PassOn(std::string_view written) {
  while (!written.empty()) {
    const std::string_view line = written.substr(0, written.find('\n'));
    written.remove_prefix(std::min(written.size(), line.size() + 1));
    if (!line.empty()) {
      WriteFailureLine(line);
    }
  }
}

}  // namespace

std::string DisplayInUse() {
  const QByteArray display = qgetenv("DISPLAY");
  return display.isEmpty() ? std::string("DISPLAY is not set") : "DISPLAY=" + display.toStdString();
}

std::unique_ptr<QApplication> StartApplication() {
  // Not const: the toolkit takes the command line as char**.
  static std::string program_name(kProgramName);
  static std::array<char*, 2> argv = {program_name.data(), nullptr};
  static int argc = 1;

  qInstallMessageHandler(HoldWhileStarting);
  HeldOutput().emplace();
  auto application = std::make_unique<QApplication>(argc, argv.data());
  if (!CanDrawWindows()) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    EndStart(screen == nullptr ? std::string("cannot draw the window on this display's screen")
                               : "cannot draw the window on a screen of " +
                                     std::to_string(screen->depth()) + "-bit colour");
  }
  const std::string written = HeldOutput()->Release();
  HeldOutput().reset();
  qInstallMessageHandler(PrintAsFailureLine);
  PassOn(written);
  for (const HeldMessage& message : Held()) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category);
    qt_message_output(message.type, context, message.text);
  }
  Held().clear();
  return application;
}

}  // namespace quenwick::runtime
