/*
 * Starts the Qt build: makes the QApplication from the full command line, names it and its version
 * from the built identity, sets its desktop entry and icon, then runs the program on the Qt
 * toolkit.
 */
#include <QApplication>
#include <QIcon>
#include <QString>

#include "app/qt/qt_toolkit.h"
#include "app/startup.h"
#include "ui/program_identity.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const ui::ProgramIdentity identity = ui::BuiltProgramIdentity();
  QApplication::setApplicationName(QString::fromStdString(identity.strTitle));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(identity.intMajor)
                                          .arg(identity.intMinor)
                                          .arg(identity.intRevision));
  // Ties the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zarnel.ZarnelSlots"));
  QIcon icon;
  // Each file is registered with its nominal size, so the icon can offer the one closest to what
  // is drawn.
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);

  tkqt::QtToolkit toolkit;
  return app::RunProgram(toolkit);
}
