#include "toolkit/qt/qt_toolkit.h"

#include <QApplication>
#include <QMessageBox>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_window.h"
#include "toolkit/rules/picture_decode_size.h"

namespace toolkit::qt {

QtToolkit::QtToolkit() : style_(std::make_unique<ControlStyle>()) {
  // The program ends when its last loaded window is unloaded, which this toolkit counts;
  // a window that is merely hidden (EndProgram, a message box) must not end it on the side.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

QtToolkit::~QtToolkit() {
  // Unloaded windows wait for deletion in the event queue and still use the style.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<toolkit::Window> QtToolkit::BuildWindow(const toolkit::FormDef& definition,
                                                        toolkit::WindowEvents& events) {
  return std::make_unique<QtWindow>(*this, definition, events);
}

int QtToolkit::Run() {
  if (ended_ || windows_.empty()) return 0;
  QEventLoop loop;
  loop_ = &loop;
  const int status = loop.exec();
  loop_ = nullptr;
  return status;
}

void QtToolkit::EndProgram() {
  ended_ = true;
  for (QtWindow* window : windows_) window->Hide();
  if (loop_) loop_->exit(0);
}

void QtToolkit::ReportUnhandledError(const std::string& message) {
  ended_ = true;
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromStdString(toolkit::UnhandledErrorText(message)), QMessageBox::Ok);
  box.exec();
  // Straight out: the handler that failed is still on the stack, half done, so no destructor
  // or exit handler of the program may run.
  std::fflush(nullptr);
  std::_Exit(1);
}

QtToolkit::PictureSizes QtToolkit::SizesFor(int displayTwips) const {
  PictureSizes sizes;
  // The highest density of all the screens: the boxes draw it nearly one to one on any of them.
  sizes.devicePixelRatio = qApp->devicePixelRatio();
  if (displayTwips > 0) {
    const int side = toolkit::TwipsToPixels(displayTwips);
    sizes.display = QSize(side, side);
    const int needed = toolkit::PictureSideNeeded(
        displayTwips, static_cast<int>(std::lround(sizes.devicePixelRatio * 96)));
    sizes.decode = QSize(needed, needed);
  }
  return sizes;
}

toolkit::PictureRef QtToolkit::MakePicture(QImage decoded, const PictureSizes& sizes,
                                           QImage shown) {
  return std::make_shared<const QtPicture>(std::move(decoded), sizes.display,
                                           sizes.devicePixelRatio, std::move(shown));
}

void QtToolkit::RegisterFaces() {
  if (facesRegistered_) return;
  RegisterWindowFaces();
  facesRegistered_ = true;
}

void QtToolkit::WindowLoaded(QtWindow& window) {
  windows_.insert(&window);
}

void QtToolkit::WindowUnloaded(QtWindow& window) {
  windows_.erase(&window);
  if (windows_.empty() && loop_) loop_->exit(0);
}

}  // namespace toolkit::qt
