// Random sequences of everything a player can do, through the real toolkit inside its event
// loop, checked after every step against a model of what the player should see. Each episode
// is one run of the program, from start-up to Exit or the closing of its last window.
//
// ZARNEL_RANDOM_STEPS sets the number of steps (100000 by default, fewer for a sanitizer build,
// 1000000 for a long run by hand) and ZARNEL_RANDOM_SEED the generator's seed; a failure names
// the seed and the episode and lists the steps that led to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "game/random_source.h"
#include "tests/behaviour/main_window_fixture.h"
#include "tests/behaviour/slots_model.h"
#include "tests/support/scripted_random_source.h"
#include "ui/frmSlots.h"
#include "ui/program_identity.h"

namespace behaviour {
namespace {

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atol(value) : fallback;
}

// ---------------------------------------------------------------------------------------------
// The reels, scripted from the test's own generator so that the model knows every pull. Each
// game leans one way: mostly the real odds, sometimes towards losses (game over comes sooner),
// now and then towards wins (long games, balances in the hundreds).

class ReelScript {
 public:
  explicit ReelScript(std::mt19937& rng) : rng_(rng) { NewGame(); }

  void NewGame() {
    const auto roll = Below(20);
    lean_ = roll < 12 ? Lean::Fair : roll < 17 ? Lean::Losing : Lean::Winning;
  }

  Reels Next() {
    if (Below(40) == 0) NewGame();  // a change of luck within a game
    if (lean_ == Lean::Losing && Below(10) < 9) return Losing();
    if (lean_ == Lean::Winning && Below(2) == 0) return Winning();
    return {Fair(), Fair(), Fair(), Fair()};
  }

  // A value that draws `symbol`, from well inside its range: the exact boundaries are the
  // game tests' business.
  float ValueFor(int symbol) {
    static constexpr std::array<std::array<float, 2>, 4> kRanges{
        {{0.0f, 0.16f}, {0.17f, 0.49f}, {0.51f, 0.83f}, {0.84f, 0.99f}}};
    const auto [low, high] = kRanges[static_cast<std::size_t>(symbol - 1)];
    return low + (high - low) * static_cast<float>(rng_() >> 8) * 0x1p-24f;
  }

 private:
  enum class Lean { Fair, Losing, Winning };

  std::uint32_t Below(std::uint32_t n) { return rng_() % n; }

  // 1 and 4 half as likely as 2 and 3, as the real reels.
  int Fair() {
    static constexpr std::array<int, 6> kSixths{1, 2, 2, 3, 3, 4};
    return kSixths[Below(6)];
  }

  Reels Losing() {
    for (;;) {
      const Reels reels{Fair(), Fair(), Fair(), Fair()};
      if (PayoutOf(reels) == 0) return reels;
    }
  }

  Reels Winning() {
    const int symbol = Fair();
    Reels reels{symbol, symbol, symbol, symbol};
    if (Below(10) < 7) {
      int odd = Fair();
      while (odd == symbol) odd = Fair();
      reels[Below(4)] = odd;
    }
    return reels;
  }

  std::mt19937& rng_;
  Lean lean_ = Lean::Fair;
};

// ---------------------------------------------------------------------------------------------
// The player's actions.

enum class Act {
  ClickPull,
  ClickNewGame,
  ClickAbout,
  ClickExit,
  MainTab,
  MainShiftTab,
  MainSpace,
  MainEnter,
  MainEsc,
  Minimise,
  Restore,
  CloseMain,
  ClickOK,
  AboutTab,
  AboutShiftTab,
  AboutSpace,
  AboutEnter,
  AboutEsc,
  CloseAbout,
};
inline constexpr std::size_t kActs = static_cast<std::size_t>(Act::CloseAbout) + 1;

constexpr std::array<const char*, kActs> kActNames{
    "click Pull",     "click New Game",    "click About",        "click Exit",
    "Tab on main",    "Shift+Tab on main", "Space on main",      "Enter on main",
    "Esc on main",    "minimise main",     "restore main",       "close box of main",
    "click OK",       "Tab on About",      "Shift+Tab on About", "Space on About",
    "Enter on About", "Esc on About",      "close box of About"};

const char* NameOf(Act act) {
  return kActNames[static_cast<std::size_t>(act)];
}

// How the program ended, for the coverage summary.
enum class Ending { ExitClicked, ExitByKey, MainClosedAlone, AboutClosedLast, StepsUsedUp };
inline constexpr std::size_t kEndings = 5;
constexpr std::array<const char*, kEndings> kEndingNames{"Exit clicked", "Exit by key",
                                                         "main window closed alone",
                                                         "About closed last", "steps used up"};

struct Coverage {
  std::array<long, kActs> acts{};
  std::array<long, kEndings> endings{};
  long pulls = 0, threes = 0, fours = 0, gamesOver = 0, steps = 0, episodes = 0;
  int highestBalance = 0;
};

// ---------------------------------------------------------------------------------------------
// One run of the program: start-up as the program does it, then random steps from inside the
// toolkit's event loop until an action ends the program or the steps are used up.

class Episode {
 public:
  Episode(Driver& driver, std::mt19937& rng, Coverage& coverage, long steps)
      : rng_(rng), reels_(rng), coverage_(coverage), steps_(steps), driver_(driver) {
    widgetsBefore_ = driver_.LiveWindows();
    window_.Load();
    window_.Show();
    driver_.Pump();
    mainWidgets_ = driver_.LiveWindows() - widgetsBefore_;
    for (std::size_t i = 0; i < 4; ++i) {
      holders_[i] = driver_.PictureShown(window_, kHolders[i]);
      EXPECT_NE(holders_[i], 0u) << kHolders[i] << " holds no picture";
    }
    QueueNextPull();
  }

  // Runs the episode; returns the steps taken.
  long Play() {
    // An ending that leaves the loop running shows as the test's time running out.
    const int status = driver_.RunLoop([this] { return Step(); });
    if (failed_) return taken_;
    EXPECT_EQ(status, 0) << "exit status of the event loop";
    if (model_.end() == SlotsModel::End::None && !stepsUsedUp_) {
      Fail("the event loop ended although a window is still open");
      return taken_;
    }
    CheckEnded();
    return taken_;
  }

 private:
  // One action and the checks after it; false once no further step is to come.
  bool Step() {
    if (taken_ >= steps_) {
      // Not a player's action: the run is over, so the program is ended from outside.
      stepsUsedUp_ = true;
      ++coverage_.endings[static_cast<std::size_t>(Ending::StepsUsedUp)];
      driver_.Toolkit().EndProgram();
      return false;
    }
    // Windows unloaded by the last step have been deleted by the loop in the meantime.
    CheckNoWidgetPilesUp();
    const Act act = Choose();
    ++taken_;
    ++coverage_.acts[static_cast<std::size_t>(act)];
    Remember(act);
    Apply(act);
    if (!failed_ && testing::Test::HasFailure()) Fail("the action failed");
    if (failed_ || model_.end() != SlotsModel::End::None) return false;
    Check();
    if (testing::Test::HasFailure()) Fail("an invariant broke");
    return !failed_;
  }

  // --- Choosing an action: every action open to the player, weighted by what makes long,
  // varied runs. Endings are rare, so that a run plays many games.

  Act Choose() {
    std::array<int, kActs> weight{};
    const auto set = [&weight](Act act, int w) { weight[static_cast<std::size_t>(act)] = w; };
    if (model_.mainOpen() && !model_.minimised()) {
      set(Act::ClickPull, model_.Offered(Button::Pull) ? 250 : 0);
      set(Act::ClickNewGame, model_.Offered(Button::NewGame) ? 200 : 0);
      set(Act::ClickAbout, 50);
      set(Act::ClickExit, 1);
      set(Act::MainTab, 100);
      set(Act::MainShiftTab, 80);
      // Space or Enter on Exit ends the program as well.
      const int press = model_.focus() == Button::Exit ? 1 : 120;
      set(Act::MainSpace, press);
      set(Act::MainEnter, press);
      set(Act::MainEsc, 30);
      set(Act::Minimise, 10);
      set(Act::CloseMain, model_.aboutOpen() ? 6 : 1);
    }
    if (model_.mainOpen() && model_.minimised()) set(Act::Restore, 100);
    if (model_.aboutOpen()) {
      for (const Act act :
           {Act::ClickOK, Act::AboutSpace, Act::AboutEnter, Act::AboutEsc, Act::CloseAbout}) {
        set(act, 30);
      }
      set(Act::AboutTab, 15);
      set(Act::AboutShiftTab, 15);
    }
    int total = 0;
    for (const int w : weight) total += w;
    int roll = static_cast<int>(rng_() % static_cast<std::uint32_t>(total));
    for (std::size_t i = 0; i < kActs; ++i) {
      if (roll < weight[i]) return static_cast<Act>(i);
      roll -= weight[i];
    }
    return Act::Restore;  // not reached: the weights add up to total
  }

  // --- Doing it, to the program through the driver and to the model.

  void Apply(Act act) {
    switch (act) {
      case Act::ClickPull:
        ClickMain(Button::Pull);
        break;
      case Act::ClickNewGame:
        ClickMain(Button::NewGame);
        break;
      case Act::ClickAbout:
        ClickMain(Button::About);
        break;
      case Act::ClickExit:
        ClickMain(Button::Exit);
        break;
      case Act::MainTab:
        driver_.Press(window_, Key::Tab);
        model_.Tab(true);
        break;
      case Act::MainShiftTab:
        driver_.Press(window_, Key::ShiftTab);
        model_.Tab(false);
        break;
      case Act::MainSpace:
      case Act::MainEnter: {
        const Button pressed = model_.focus();
        driver_.Press(window_, act == Act::MainSpace ? Key::Space : Key::Enter);
        model_.Press(pressed, next_);
        AfterPress(pressed, Ending::ExitByKey);
        break;
      }
      case Act::MainEsc:
        driver_.Press(window_, Key::Escape);
        break;
      case Act::Minimise:
        driver_.Minimise(window_);
        model_.Minimise(true);
        break;
      case Act::Restore:
        driver_.Restore(window_);
        model_.Minimise(false);
        break;
      case Act::CloseMain:
        driver_.CloseBox(window_);
        model_.CloseMain();
        if (model_.end() != SlotsModel::End::None) Ended(Ending::MainClosedAlone);
        break;
      case Act::ClickOK:
        driver_.Click(About(), "cmdOK");
        AboutClosed();
        break;
      case Act::AboutTab:
        driver_.Press(About(), Key::Tab);
        break;
      case Act::AboutShiftTab:
        driver_.Press(About(), Key::ShiftTab);
        break;
      case Act::AboutSpace:
      case Act::AboutEnter:
      case Act::AboutEsc:
        driver_.Press(About(), act == Act::AboutSpace   ? Key::Space
                               : act == Act::AboutEnter ? Key::Enter
                                                        : Key::Escape);
        AboutClosed();
        break;
      case Act::CloseAbout:
        driver_.CloseBox(About());
        AboutClosed();
        break;
    }
  }

  void ClickMain(Button button) {
    driver_.Click(window_, ControlOf(button));
    model_.Click(button, next_);
    AfterPress(button, Ending::ExitClicked);
  }

  void AfterPress(Button button, Ending exitEnding) {
    switch (button) {
      case Button::Pull:
        CountPull();
        QueueNextPull();
        break;
      case Button::NewGame:
        reels_.NewGame();
        break;
      case Button::About:
        // About on an open About window shows it again: a second window would show in the
        // count of live windows before the next step.
        break;
      case Button::Exit:
        Ended(exitEnding);
        break;
    }
  }

  void AboutClosed() {
    model_.CloseAbout();
    if (model_.end() != SlotsModel::End::None) Ended(Ending::AboutClosedLast);
  }

  void Ended(Ending ending) { ++coverage_.endings[static_cast<std::size_t>(ending)]; }

  void CountPull() {
    ++coverage_.pulls;
    const int payout = PayoutOf(next_);
    coverage_.threes += payout == 10;
    coverage_.fours += payout == 20;
    coverage_.gamesOver += model_.tokens() == 0;
    coverage_.highestBalance = std::max(coverage_.highestBalance, model_.tokens());
  }

  // One pull's values always wait in the script: a draw that the model does not expect shows
  // as a script that is shorter than that.
  void QueueNextPull() {
    next_ = reels_.Next();
    for (const int symbol : next_) random_.Append({reels_.ValueFor(symbol)});
  }

  toolkit::Form& About() {
    if (!window_.about()) throw std::logic_error("the About window was never created");
    return *window_.about();
  }

  // --- The invariants.

  void Check() {
    const bool mainShown = driver_.WindowShown(window_);
    EXPECT_EQ(mainShown, model_.mainOpen()) << "main window shown";
    if (mainShown && model_.mainOpen()) CheckMain();

    ui::frmAbout* about = window_.about();
    if (about && !aboutObject_) aboutObject_ = about;
    EXPECT_EQ(about, aboutObject_) << "the About window object was replaced";
    const bool aboutShown = about && driver_.WindowShown(*about);
    EXPECT_EQ(aboutShown, model_.aboutOpen()) << "About window shown";
    if (aboutShown && model_.aboutOpen()) CheckAbout(*about);

    const std::vector<std::string> shown = driver_.WindowsShown();
    EXPECT_LE(std::ranges::count(shown, "About Zarnel Slots"), 1) << "About windows on the screen";
    EXPECT_EQ(shown.size(), std::size_t{model_.mainOpen()} + std::size_t{model_.aboutOpen()})
        << "windows on the screen";
  }

  void CheckMain() {
    EXPECT_EQ(driver_.Minimised(window_), model_.minimised());
    // A minimised window shows no controls (on Win32 its client area has no size).
    if (!model_.minimised()) {
      const bool pull = driver_.Shown(window_, "cmdPull");
      const bool newGame = driver_.Shown(window_, "cmdNewGame");
      EXPECT_NE(pull, newGame) << "exactly one of Pull and New Game is shown";
      EXPECT_EQ(pull, model_.tokens() > 0) << "Pull shown with a balance of " << model_.tokens();
    }

    EXPECT_GE(model_.tokens(), 0);
    EXPECT_EQ(model_.tokens() % 5, 0);
    EXPECT_EQ(driver_.Text(window_, "lblYourTokens"),
              "You have " + std::to_string(model_.tokens()) + " tokens remaining");
    EXPECT_EQ(driver_.Text(window_, "lblThisTurn"), model_.winText());
    EXPECT_EQ(StateOf(window_).intTokens, model_.tokens());
    EXPECT_EQ(random_.seeds(), model_.newGames()) << "new games reseed, nothing else does";
    EXPECT_EQ(random_.remaining(), 4u) << "draws the model did not expect";

    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(driver_.PictureShown(window_, kHolders[i]), holders_[i])
          << kHolders[i] << " changed its picture";
      const std::uint64_t expected =
          model_.reels() ? holders_[static_cast<std::size_t>((*model_.reels())[i] - 1)] : 0;
      EXPECT_EQ(driver_.PictureShown(window_, kReelBoxes[i]), expected) << kReelBoxes[i];
    }

    // The focus is where the model has it, and never on a hidden button: read in the active
    // window only, as making the other one active would be a step the player did not take.
    if (model_.minimised() || driver_.ActiveWindowTitle() != "Zarnel Slots v2") return;
    const std::string focus = driver_.Focused(window_);
    ASSERT_NE(focus, "") << "the main window has no focus";
    EXPECT_EQ(focus, ControlOf(model_.focus()));
    EXPECT_TRUE(driver_.Shown(window_, focus)) << focus << " has the focus, hidden";
  }

  void CheckAbout(ui::frmAbout& about) {
    // Not tied to the main window: it stays up while that one is minimised.
    EXPECT_FALSE(driver_.Minimised(about));
    const ui::ProgramIdentity identity = ui::BuiltProgramIdentity();
    EXPECT_EQ(driver_.Title(about), "About " + identity.strTitle);
    EXPECT_EQ(driver_.Text(about, "lblTitle"), identity.strTitle);
    EXPECT_EQ(driver_.Text(about, "lblVersion"), "Version " + std::to_string(identity.intMajor) +
                                                     "." + std::to_string(identity.intMinor) + "." +
                                                     std::to_string(identity.intRevision));
    if (driver_.ActiveWindowTitle() == "About " + identity.strTitle) {
      EXPECT_EQ(driver_.Focused(about), "cmdOK") << "OK does not hold the About window's focus";
    }
  }

  // Unloaded windows go when control is back in the loop: the widgets alive are those of the
  // open windows, and no more.
  void CheckNoWidgetPilesUp() {
    const int live = driver_.LiveWindows() - widgetsBefore_;
    const int main = model_.mainOpen() ? mainWidgets_ : 0;
    if (model_.aboutOpen() && aboutWidgets_ == 0) aboutWidgets_ = live - main;
    EXPECT_EQ(live, main + (model_.aboutOpen() ? aboutWidgets_ : 0)) << "live widgets";
  }

  // After the event loop has returned: every window is gone from the screen.
  void CheckEnded() {
    EXPECT_FALSE(driver_.WindowShown(window_)) << "the main window is still shown";
    EXPECT_FALSE(window_.about() && driver_.WindowShown(*window_.about()))
        << "the About window is still shown";
    EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{}) << "windows on the screen";
    if (model_.end() == SlotsModel::End::Exit || stepsUsedUp_) {
      EXPECT_TRUE(driver_.ProgramEnded());
    } else {
      EXPECT_FALSE(window_.IsLoaded());
      EXPECT_TRUE(!window_.about() || !window_.about()->IsLoaded());
    }
  }

  // --- Failure reports: where, and the steps that led there.

  void Remember(Act act) {
    std::ostringstream line;
    line << "step " << taken_ << ": " << NameOf(act) << " (balance " << model_.tokens()
         << ", focus " << ControlOf(model_.focus()) << (model_.aboutOpen() ? ", About open" : "")
         << (model_.minimised() ? ", minimised" : "") << ")";
    recent_.push_back(line.str());
    if (recent_.size() > 25) recent_.pop_front();
  }

  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    std::ostringstream trace;
    trace << what << "; the last steps of this episode:\n";
    for (const std::string& line : recent_) trace << "  " << line << "\n";
    ADD_FAILURE() << trace.str();
    driver_.Toolkit().EndProgram();
  }

  std::mt19937& rng_;
  ReelScript reels_;
  Coverage& coverage_;
  const long steps_;

  Driver& driver_;
  int widgetsBefore_ = 0;
  game::testing::ScriptedRandomSource random_;
  ui::frmSlots window_{driver_.Toolkit(), random_, ui::BuiltProgramIdentity()};
  SlotsModel model_;

  Reels next_{};
  std::array<std::uint64_t, 4> holders_{};
  int mainWidgets_ = 0;
  int aboutWidgets_ = 0;
  ui::frmAbout* aboutObject_ = nullptr;
  long taken_ = 0;
  bool stepsUsedUp_ = false;
  bool failed_ = false;
  std::deque<std::string> recent_;
};

TEST(RandomActionsTest, EveryStepLeavesWhatTheModelExpects) {
  const long steps = FromEnvironment("ZARNEL_RANDOM_STEPS", 100'000);
  const auto seed = static_cast<std::uint32_t>(FromEnvironment("ZARNEL_RANDOM_SEED", 20'240'611));
  std::mt19937 rng(seed);
  Coverage coverage;
  const auto started = std::chrono::steady_clock::now();

  while (coverage.steps < steps && !testing::Test::HasFailure()) {
    ++coverage.episodes;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", episode " + std::to_string(coverage.episodes));
    const std::unique_ptr<Driver> driver = MakeDriver();
    const int windowsBefore = driver->LiveWindows();
    coverage.steps += Episode(*driver, rng, coverage, steps - coverage.steps).Play();
    // An ended program leaves nothing behind once its windows are gone.
    driver->Pump();
    EXPECT_EQ(driver->LiveWindows(), windowsBefore) << "windows left after the program ended";
  }

  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << coverage.steps << " steps in " << coverage.episodes << " runs of the program, "
            << seconds << " s; " << coverage.pulls << " pulls, " << coverage.threes
            << " three of a kind, " << coverage.fours << " four of a kind, " << coverage.gamesOver
            << " games over, highest balance " << coverage.highestBalance << "\n  endings:";
  for (std::size_t i = 0; i < kEndings; ++i) {
    std::cout << " " << kEndingNames[i] << " " << coverage.endings[i] << ";";
  }
  std::cout << "\n  actions:";
  for (std::size_t i = 0; i < kActs; ++i)
    std::cout << " " << kActNames[i] << " " << coverage.acts[i] << ";";
  std::cout << std::endl;

  // A run long enough to mean anything took every action and every way out of the program.
  if (steps >= 10'000 && !testing::Test::HasFailure()) {
    for (std::size_t i = 0; i < kActs; ++i) EXPECT_GT(coverage.acts[i], 0) << kActNames[i];
    for (std::size_t i = 0; i + 1 < kEndings; ++i) {
      EXPECT_GT(coverage.endings[i], 0) << kEndingNames[i];
    }
    EXPECT_GT(coverage.gamesOver, 0);
    EXPECT_GT(coverage.fours, 0);
  }
}

}  // namespace
}  // namespace behaviour
