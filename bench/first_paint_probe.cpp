// Preloaded into a Qt program (LD_PRELOAD) to time its start-up from the outside: when the
// first top-level widget has been painted, it writes the monotonic clock in nanoseconds to
// standard output as "first-paint-ns N" and ends the process on the spot. The program itself
// is the unchanged binary; nothing of it is rebuilt or given an option.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaintProbe final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) {
        seen_ = true;
        // Queued, so the stamp is taken once the whole frame, children included, has been
        // painted and handed to the window system.
        QMetaObject::invokeMethod(this, &FirstPaintProbe::Stamp, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  static void Stamp() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first-paint-ns %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    // Tearing down is not part of start-up; leave at once.
    std::_Exit(0);
  }

  bool seen_ = false;
};

void InstallProbe() {
  auto* app = QCoreApplication::instance();
  app->installEventFilter(new FirstPaintProbe(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
