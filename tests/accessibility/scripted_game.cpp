// The real game on Qt, with the pulls it is given, for screen-reader tests that read it from
// another process. Each argument is one pull, four digits 1-4 (reel 1 first); once they are
// used up, every pull draws 1, 2, 3, 4 and wins nothing.

#include <QApplication>
#include <cstdio>
#include <string_view>

#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "toolkit/qt/qt_toolkit.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace {

constexpr int kLosingPulls = 10000;

bool AppendPull(game::testing::ScriptedRandomSource& random, std::string_view pull) {
  if (pull.size() != 4) return false;
  for (const char reel : pull) {
    if (reel < '1' || reel > '4') return false;
    random.Append({game::testing::ValueFor(static_cast<game::Symbol>(reel - '0'))});
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zarnel Slots"));
  game::testing::ScriptedRandomSource random;
  for (int i = 1; i < argc; ++i) {
    if (!AppendPull(random, argv[i])) {
      std::fprintf(stderr, "usage: %s [PULL...], each PULL four digits 1-4\n", argv[0]);
      return 2;
    }
  }
  for (int i = 0; i < kLosingPulls; ++i) AppendPull(random, "1234");

  toolkit::qt::QtToolkit toolkit;
  ui::frmSlots mainWindow(toolkit, random, ui::BuiltProgramIdentity());
  mainWindow.Load();
  mainWindow.Show();
  return toolkit.Run();
}
