// One click on Pull through the real main window, with the repaint that it causes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "bench/scripted_pulls.h"
#include "toolkit/qt/qt_toolkit.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

// Counts the paint events that reach the main window and its controls.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) {}
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget->window() == window_) ++paints_;
    }
    return false;
  }

 private:
  QWidget* window_;
  int paints_ = 0;
};

void BM_cmdPullClick(benchmark::State& state) {
  toolkit::qt::QtToolkit toolkit;
  game::testing::ScriptedRandomSource random = bench::EndlessPulls();
  ui::frmSlots mainWindow(toolkit, random, ui::BuiltProgramIdentity());
  mainWindow.Load();
  mainWindow.Show();
  QWidget* window = nullptr;  // the main window's top-level widget, named as its form
  for (QWidget* topLevel : QApplication::topLevelWidgets()) {
    if (topLevel->objectName() == QStringLiteral("frmSlots")) window = topLevel;
  }
  if (!window) {
    state.SkipWithError("the main window has no widget");
    return;
  }
  QApplication::processEvents();  // the first show and its paint are not part of a click

  PaintCounter counter(window);
  qApp->installEventFilter(&counter);
  for (auto _ : state) {
    mainWindow.cmdPull_Click();
    // The captions and reel boxes ask for an update; the event loop paints them.
    QApplication::processEvents();
  }
  qApp->removeEventFilter(&counter);

  if (counter.paints() == 0) state.SkipWithError("a click caused no repaint");
  // A game that ran out of tokens offers New Game in Pull's place.
  const auto* pull = window->findChild<QWidget*>(QStringLiteral("cmdPull"));
  if (!pull || pull->isHidden()) state.SkipWithError("the scripted game ran out of tokens");
  state.counters["paints/click"] = benchmark::Counter(static_cast<double>(counter.paints()) /
                                                      static_cast<double>(state.iterations()));
  mainWindow.Unload();
}
BENCHMARK(BM_cmdPullClick)->Unit(benchmark::kMicrosecond);

}  // namespace
