// The floor for the program's start-up: an empty window of the main window's client size
// (4215 x 3975 twips, 281 x 265 pixels) that cannot be resized, on the same toolkit. Timed by
// the same preloaded probe as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(281, 265);
  window.show();
  return QApplication::exec();
}
