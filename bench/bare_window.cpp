// The toolkit's own floor: a bare Qt 6 program that shows one plain window of the program's
// size and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(799, 602);
  window.show();
  return application.exec();
}
