#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "app/display_probe.h"
#include "app/session_bus.h"
#include "app/startup.h"
#include "toolkit/qt/qt_toolkit.h"
#include "ui/program_identity.h"

namespace {

// The sizes that a window manager draws in title bars and task switchers; the desktop takes
// larger ones from the installed icon theme. They are raw RGBA pixels: reading a PNG would load
// every image-format plugin at start-up.
QIcon WindowIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    const QByteArray pixels =
        QResource(QStringLiteral(":/icon/%1.rgba").arg(size)).uncompressedData();
    if (pixels.size() != size * size * 4) continue;  // a window without its icon still works
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                       QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));  // converts into pixels of its own
  }
  return icon;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Without a display Qt aborts with advice to reinstall; the user needs to hear the real cause.
// QT_QPA_PLATFORM names a platform that needs no display, or leaves the choice to Qt.
bool HasDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs(
        "zarnel-slots: no X11 or Wayland display was found (DISPLAY and WAYLAND_DISPLAY are not "
        "set)\n",
        stderr);
    return EXIT_FAILURE;
  }
  // Qt would abort on a display that is set but does not answer (a stale DISPLAY, a Wayland
  // socket that no compositor serves, a missing X authority), advising a reinstall.
  app::DisplayProbe display;
  if (display.failure()) {
    std::fprintf(stderr, "zarnel-slots: cannot reach %s\n", display.failure()->c_str());
    return EXIT_FAILURE;
  }
  app::StartNoSessionBus();
  app::StayOnTheAccessibilityBus();
  // The program takes no command line: Qt would read its own options (-platform, -style,
  // -reverse, ...) from it, so it is given the program's name alone.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication application(qtArgc, argv);
  display.Close();  // Qt holds its own connection now
  const ui::ProgramIdentity identity = ui::BuiltProgramIdentity();
  QApplication::setApplicationName(QString::fromStdString(identity.strTitle));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(identity.intMajor)
                                          .arg(identity.intMinor)
                                          .arg(identity.intRevision));
  // Ties the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zarnel.ZarnelSlots"));
  QApplication::setWindowIcon(WindowIcon());

  toolkit::qt::QtToolkit toolkit;
  return app::RunProgram(toolkit);
}
