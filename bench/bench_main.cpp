// Google Benchmark's main, with the application object that widgets and Qt's image plugins need.
#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Windows are drawn off the screen unless the caller asks for a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
