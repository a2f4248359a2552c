// The floors for the program's start-up: an empty window of the main window's client size
// (4215 x 3975 twips, 281 x 265 pixels) that cannot be resized, on the same toolkit; with the
// argument "label", the same window with one label in it, which pays for the font set-up that
// any window with text pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(281, 265);
  if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
    auto* label = new QLabel(QStringLiteral("You have 50 tokens remaining"), &window);
    label->setGeometry(8, 8, 265, 20);
  }
  window.show();
  return QApplication::exec();
}
