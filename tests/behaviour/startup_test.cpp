// The program's own start-up path, as the entry points run it: the main window alone on the
// screen, active, with the focus on Pull; or, when a picture cannot be decoded, the report.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/behaviour/driver.h"
#include "tests/support/picture_renaming_toolkit.h"

namespace behaviour {
namespace {

TEST(StartupTest, ShowsTheMainWindowAloneWithTheFocusOnPull) {
  const std::unique_ptr<Driver> driver = MakeDriver();
  std::vector<std::string> shown;
  std::string active;
  std::string focused;
  int turns = 0;
  driver->OnEachTurn([&] {
    // The window system may take a few turns to make the new window active.
    if (driver->ActiveWindowTitle().empty() && ++turns < 200) return true;
    shown = driver->WindowsShown();
    active = driver->ActiveWindowTitle();
    focused = driver->FocusedText();
    driver->Toolkit().EndProgram();  // stands for Exit
    return false;
  });
  EXPECT_EQ(app::RunProgram(driver->Toolkit()), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Zarnel Slots v2"});
  EXPECT_EQ(active, "Zarnel Slots v2");
  EXPECT_EQ(focused, "Pull");
  EXPECT_EQ(driver->WindowsShown(), std::vector<std::string>{});
}

// A picture that cannot be decoded at start-up: the player is told, the report stays until it
// is closed, and the program ends instead of showing a window with blank reels.
TEST(StartupDeathTest, APictureThatCannotBeDecodedIsReportedUntilClosedAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    const std::unique_ptr<Driver> driver = MakeDriver();
    toolkit::testing::PictureRenamingToolkit toolkit(driver->Toolkit(), "symbol1", "symbol9");
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> firstShown;
    driver->OnEachTurn([&] {
      const std::optional<ErrorReport> report = driver->ErrorReportShown();
      if (!report) return true;
      // A while later it is still there: a report that went by itself ends the program unread.
      if (!firstShown) firstShown = Clock::now();
      if (Clock::now() - *firstShown < std::chrono::milliseconds(200)) return true;
      std::fprintf(stderr, "report [%s]: %s\n", report->title.c_str(), report->text.c_str());
      std::fflush(stderr);
      driver->AcceptErrorReport();
      return false;
    });
    app::RunProgram(toolkit);
    std::fprintf(stderr, "start-up went on\n");
  };
  // Written for the plain regular expressions that GoogleTest has on Windows.
  EXPECT_EXIT(start(), testing::ExitedWithCode(1),
              "report \\[Zarnel Slots\\]: An unexpected error ended the game\\.\\s+"
              "The picture symbol9 is not in the program\\s+$");
}

}  // namespace
}  // namespace behaviour
