#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/random_source.h"
#include "tests/behaviour/driver.h"
#include "tests/support/main_window_state.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "ui/frmAbout.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace behaviour {

inline constexpr std::array<const char*, 4> kReelBoxes{"imgFirst", "imgSecond", "imgThird",
                                                       "imgFourth"};
inline constexpr std::array<const char*, 4> kHolders{"Image1", "Image2", "Image3", "Image4"};

using game::testing::ValueFor;
using ui::testing::StateOf;

// Whether a rectangle that the layout puts at `at96` (pixels at 96 dpi) lies there on a screen
// of `scale`: exactly at 100 %; elsewhere each of its numbers is the 96-dpi one times the scale,
// give or take the pixel by which the backends round fractional ones.
inline testing::AssertionResult LaidOutAt(const PixelRect& shown, const PixelRect& at96,
                                          double scale) {
  const int slack = scale == 1.0 ? 0 : 1;
  const auto near = [&](int value, int at) {
    return std::abs(value - static_cast<int>(std::lround(at * scale))) <= slack;
  };
  if (near(shown.left, at96.left) && near(shown.top, at96.top) && near(shown.width, at96.width) &&
      near(shown.height, at96.height)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << shown << " where " << at96 << " at 96 dpi times " << scale << " was expected";
}

// The main window, loaded and shown as start-up leaves it, on the backend's real toolkit, with
// a scripted random source.
class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest() {
    window_.Load();
    window_.Show();
    driver_.Pump();
  }

  // The next pull draws these four symbols.
  void Draw(std::initializer_list<int> symbols) {
    for (const int symbol : symbols) random_.Append({ValueFor(symbol)});
  }

  // A click on the main window's About; the About window that it shows. Without one the test
  // stops here, as at a failed ASSERT (which cannot return a reference).
  ui::frmAbout& OpenAbout() {
    driver_.Click(window_, "cmdAbout");
    if (!window_.about()) throw std::logic_error("About showed no About window");
    return *window_.about();
  }

  std::string Balance() { return driver_.Text(window_, "lblYourTokens"); }
  bool PullOffered() {
    return driver_.Shown(window_, "cmdPull") && !driver_.Shown(window_, "cmdNewGame");
  }
  bool NewGameOffered() {
    return driver_.Shown(window_, "cmdNewGame") && !driver_.Shown(window_, "cmdPull");
  }

  std::unique_ptr<Driver> ownDriver_ = MakeDriver();
  Driver& driver_ = *ownDriver_;
  game::testing::ScriptedRandomSource random_;
  ui::frmSlots window_{driver_.Toolkit(), random_, ui::BuiltProgramIdentity()};
};

}  // namespace behaviour
