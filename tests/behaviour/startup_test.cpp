// The program's own start-up path, as the entry points run it: the main window alone on the
// screen, active, with the focus on Pull.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/behaviour/driver.h"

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

}  // namespace
}  // namespace behaviour
