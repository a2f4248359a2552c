#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/random_source.h"
#include "tests/support/scripted_random_source.h"
#include "tests/support/scripted_symbols.h"
#include "tests/ui/qt_driver.h"
#include "toolkit/qt/qt_toolkit.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace uitest {

inline constexpr std::array<const char*, 4> kReelBoxes{"imgFirst", "imgSecond", "imgThird",
                                                       "imgFourth"};
inline constexpr std::array<const char*, 4> kHolders{"Image1", "Image2", "Image3", "Image4"};

using game::testing::ValueFor;

// The main window, loaded and shown as start-up leaves it, on the real Qt toolkit, with a
// scripted random source.
class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest() {
    window_.Load();
    window_.Show();
  }

  // The next pull draws these four symbols.
  void Draw(std::initializer_list<int> symbols) {
    for (const int symbol : symbols) random_.Append({ValueFor(symbol)});
  }

  std::string Balance() { return driver_.Text(window_, "lblYourTokens"); }
  bool PullOffered() {
    return driver_.Shown(window_, "cmdPull") && !driver_.Shown(window_, "cmdNewGame");
  }
  bool NewGameOffered() {
    return driver_.Shown(window_, "cmdNewGame") && !driver_.Shown(window_, "cmdPull");
  }

  toolkit::qt::QtToolkit toolkit_;
  game::testing::ScriptedRandomSource random_;
  ui::frmSlots window_{toolkit_, random_, ui::BuiltProgramIdentity()};
  QtDriver qt_;
  Driver& driver_ = qt_;
};

}  // namespace uitest
