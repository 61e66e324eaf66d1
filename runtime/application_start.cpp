// The toolkit aborts the process when it finds no display. While it starts, its messages are
// held back: a fatal one becomes our own line and exit status 1, the others are passed on
// afterwards.
#include "runtime/application_start.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Not const: the toolkit takes the command line as char**.
char g_program_name[] = "quenwick-valve";

// What the toolkit said while starting, on one line: why the display could not be used.
std::string HeldOnOneLine() {
  std::string line;
  for (const HeldMessage& message : Held()) {
    line += "; ";
    line += message.text.simplified().toStdString();
  }
  return line;
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string where =
        display.isEmpty() ? std::string("DISPLAY is not set") : "DISPLAY=" + display.toStdString();
    std::fprintf(stderr, "%s: cannot open a display to show the window on (%s)%s\n", g_program_name,
                 where.c_str(), HeldOnOneLine().c_str());
    std::_Exit(1);
  }
  Held().push_back({type, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplication() {
  static char* argv[] = {g_program_name, nullptr};
  static int argc = 1;

  const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& message : Held()) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category);
    qt_message_output(message.type, context, message.text);
  }
  Held().clear();
  return application;
}

}  // namespace quenwick::runtime
