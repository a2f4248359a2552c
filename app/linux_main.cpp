#include <QApplication>
#include <QIcon>
#include <QString>

#include "app/startup.h"
#include "toolkit/qt/qt_toolkit.h"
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
  // The sizes that a window manager draws in title bars and task switchers; the desktop takes
  // larger ones from the installed icon theme. Every size given here is decoded and sent to the
  // window system at start-up.
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);

  toolkit::qt::QtToolkit toolkit;
  return app::RunProgram(toolkit);
}
