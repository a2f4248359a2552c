// An unloaded window is gone for the program at once, though the toolkit may take its widgets
// down only when the event loop turns again: a theme or a density change that arrives in
// between reaches the windows that are loaded, and nothing of the one that went.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "ui/frmAbout.h"

namespace behaviour {
namespace {

constexpr const char* kMainTexts[] = {"lblYourTokens", "lblThisTurn", "cmdPull", "cmdAbout"};

class WindowLifetimeTest : public MainWindowTest {
 protected:
  // `change` (in force while the object it returns lives) arrives right after About is
  // unloaded; About is unloaded again just before the change ends.
  void ChangeRightAfterAboutIsUnloaded(
      const std::function<std::shared_ptr<void>(Driver&)>& change) {
    driver_.Click(window_, "cmdAbout");
    ui::frmAbout* about = window_.about();
    ASSERT_NE(about, nullptr);
    driver_.Click(*about, "cmdOK");
    ASSERT_FALSE(about->IsLoaded());
    {
      // No event has been handled since the unload.
      const std::shared_ptr<void> inUse = change(driver_);
      driver_.Pump();

      // The main window plays on under the change, its texts inside their controls.
      Draw({2, 2, 2, 1});
      driver_.Click(window_, "cmdPull");
      EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), "You won 10 tokens!");
      for (const char* control : kMainTexts) {
        const TextFit fit = driver_.MeasureText(window_, control);
        EXPECT_LE(fit.neededWidth, fit.roomWidth) << control;
        EXPECT_LE(fit.neededHeight, fit.roomHeight) << control;
      }

      // About loads anew under it.
      driver_.Click(window_, "cmdAbout");
      ASSERT_EQ(window_.about(), about);
      EXPECT_TRUE(driver_.WindowShown(*about));
      EXPECT_EQ(driver_.Text(*about, "lblVersion"), "Version 1.0.0");
      driver_.Click(*about, "cmdOK");
      ASSERT_FALSE(about->IsLoaded());
    }
    driver_.Pump();
    EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{"Zarnel Slots v2"});
  }
};

TEST_F(WindowLifetimeTest, AThemeChangeRightAfterAboutIsUnloadedReachesOnlyTheLoadedWindows) {
  for (const Theme theme : {Theme::Dark, Theme::HighContrast}) {
    SCOPED_TRACE(theme == Theme::Dark ? "dark" : "high contrast");
    ChangeRightAfterAboutIsUnloaded(
        [theme](Driver& d) -> std::shared_ptr<void> { return d.UseTheme(theme); });
  }
}

TEST_F(WindowLifetimeTest, ADensityChangeRightAfterAboutIsUnloadedReachesOnlyTheLoadedWindows) {
  // Twice the density, or half from 200 %: at 400 % the main window's buttons would lie below
  // the test screen's bottom edge, where no user could click them.
  const double factor = driver_.Scale(window_) >= 2.0 ? 0.5 : 2.0;
  ChangeRightAfterAboutIsUnloaded(
      [factor](Driver& d) -> std::shared_ptr<void> { return d.UseDensity(factor); });
}

}  // namespace
}  // namespace behaviour
