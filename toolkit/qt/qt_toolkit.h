#pragma once

#include <QEventLoop>
#include <memory>
#include <set>
#include <string>

#include "toolkit/qt/qt_accessibility.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_style.h"
#include "toolkit/toolkit.h"

namespace toolkit::qt {

class QtWindow;

// The toolkit on Qt 6 Widgets. Needs a QApplication for its whole life; the windows it builds
// must be unloaded before it goes.
class QtToolkit final : public toolkit::Toolkit {
 public:
  QtToolkit();
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  std::unique_ptr<toolkit::Window> BuildWindow(const toolkit::FormDef& definition,
                                               toolkit::WindowEvents& events) override;
  // Returns 0 at once when the program has already ended or no window is loaded.
  int Run() override;
  void EndProgram() override;
  // A critical message box titled with the application's name, then exit status 1.
  [[noreturn]] void ReportUnhandledError(const std::string& message) override;

  // After EndProgram or an unhandled error: nothing reaches the program's handlers any more.
  bool ended() const { return ended_; }

  // For the windows of this backend.
  ControlStyle& style() { return *style_; }
  // How a picture for boxes of `displayTwips` square (0: its own size) is decoded: for the
  // highest density among the screens, so that moving between them needs no second decode.
  struct PictureSizes {
    QSize display;  // device-independent pixels; empty: the decoded size
    QSize decode;   // the least size decoded, device pixels; empty: in full
    qreal devicePixelRatio = 1;
  };
  PictureSizes SizesFor(int displayTwips) const;
  // The picture from a decode made for `sizes` (on any thread); `shown` as for QtPicture.
  toolkit::PictureRef MakePicture(QImage decoded, const PictureSizes& sizes, QImage shown = {});
  // Makes the faces that the definitions name available; the first window does it, once.
  void RegisterFaces();
  void WindowLoaded(QtWindow& window);
  void WindowUnloaded(QtWindow& window);

 private:
  AccessibleRoles accessibleRoles_;
  std::unique_ptr<ControlStyle> style_;
  std::set<QtWindow*> windows_;
  QEventLoop* loop_ = nullptr;
  bool facesRegistered_ = false;
  bool ended_ = false;
};

}  // namespace toolkit::qt
