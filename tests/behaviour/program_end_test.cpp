// How the program ends: Exit, the close box of its last window, an error that no handler
// takes; and what does not end it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"

namespace behaviour {
namespace {

using ProgramEndTest = MainWindowTest;

TEST_F(ProgramEndTest, ExitHidesEveryWindowAndEndsTheLoop) {
  driver_.Click(window_, "cmdAbout");
  ASSERT_NE(window_.about(), nullptr);
  ASSERT_TRUE(driver_.WindowShown(*window_.about()));

  EXPECT_EQ(driver_.RunLoop([this] {
    driver_.Click(window_, "cmdExit");
    driver_.QueueClick(window_, "cmdPull");  // the player's next click, already on its way
    return false;
  }),
            0);
  EXPECT_TRUE(driver_.ProgramEnded());
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{});
  EXPECT_FALSE(window_.about()->IsLoaded() && driver_.WindowShown(*window_.about()));
  EXPECT_FALSE(window_.IsLoaded() && driver_.WindowShown(window_));

  // No handler runs after the end, not even for the click that was on its way.
  Draw({2, 2, 2, 2});
  driver_.Pump();
  EXPECT_EQ(StateOf(window_).intTokens, 50);
  EXPECT_EQ(random_.remaining(), 4u);
}

using ProgramEndDeathTest = ProgramEndTest;

// The balance overflows inside the pull's handler: the player is told while no window of the
// program takes input, and the program ends with a failure status before the balance line
// shows a wrapped number. The step stands in for the player who reads the report and closes it.
TEST_F(ProgramEndDeathTest, AnErrorNoHandlerTakesIsReportedAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto overflowingPull = [this] {
    StateOf(window_).intTokens = 32760;
    Draw({2, 2, 2, 2});  // 32755 + 20 does not fit in 16 bits
    driver_.OnEachTurn([this] {
      const std::optional<ErrorReport> report = driver_.ErrorReportShown();
      if (!report) return true;
      std::fprintf(stderr, "report [%s]: %s\nbalance shown: %s\nmain window takes input: %d\n",
                   report->title.c_str(), report->text.c_str(), Balance().c_str(),
                   int{driver_.TakesInput(window_)});
      std::fflush(stderr);
      driver_.AcceptErrorReport();
      return false;
    });
    driver_.Click(window_, "cmdPull");
    driver_.Toolkit().Run();
    std::fprintf(stderr, "the program went on\n");
  };
  // Written for the plain regular expressions that GoogleTest has on Windows.
  EXPECT_EXIT(overflowingPull(), testing::ExitedWithCode(1),
              "report \\[Zarnel Slots\\]: An unexpected error ended the game\\.\\s+"
              "Overflow: 32755 \\+ 20 does not fit in a 16-bit integer\\s+"
              "balance shown: You have 50 tokens remaining\\s+main window takes input: 0\\s+$");
}

TEST_F(ProgramEndTest, TheCloseBoxOfTheOnlyWindowEndsTheProgram) {
  EXPECT_EQ(driver_.RunLoop([this] {
    driver_.CloseBox(window_);
    return false;
  }),
            0);
  EXPECT_FALSE(window_.IsLoaded());
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{});
}

TEST_F(ProgramEndTest, AnOpenAboutWindowOutlivesTheClosedMainWindow) {
  int turn = 0;
  std::vector<std::string> shownAfterMainClosed;
  bool mainUnloaded = false;
  const int status = driver_.RunLoop([&] {
    switch (turn++) {
      case 0:
        driver_.Click(window_, "cmdAbout");
        driver_.CloseBox(window_);
        mainUnloaded = !window_.IsLoaded();
        return true;
      default:
        // Still running: a later turn of the loop, after the main window has gone.
        shownAfterMainClosed = driver_.WindowsShown();
        driver_.CloseBox(*window_.about());
        return false;
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(mainUnloaded);
  EXPECT_EQ(shownAfterMainClosed, std::vector<std::string>{"About Zarnel Slots"});
  EXPECT_FALSE(window_.about()->IsLoaded());
  EXPECT_EQ(driver_.WindowsShown(), std::vector<std::string>{});
}

TEST_F(ProgramEndTest, MinimiseAndRestoreChangeNothing) {
  Draw({3, 3, 3, 1});
  driver_.Click(window_, "cmdPull");
  const auto snapshot = [this] {
    std::vector<std::string> seen{driver_.Text(window_, "lblThisTurn"), Balance(),
                                  std::to_string(PullOffered()),
                                  std::to_string(StateOf(window_).intTokens)};
    for (const char* reel : kReelBoxes) {
      seen.push_back(std::to_string(driver_.PictureShown(window_, reel)));
    }
    return seen;
  };
  const auto before = snapshot();
  ASSERT_EQ(before[0], "You won 10 tokens!");
  const PixelRect clientBefore = driver_.ClientArea(window_);

  driver_.Minimise(window_);
  EXPECT_TRUE(driver_.Minimised(window_));
  driver_.Restore(window_);
  EXPECT_FALSE(driver_.Minimised(window_));
  EXPECT_TRUE(driver_.WindowShown(window_));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(driver_.ClientArea(window_).width, clientBefore.width);
  EXPECT_EQ(driver_.ClientArea(window_).height, clientBefore.height);
  EXPECT_FALSE(driver_.ProgramEnded());
}

}  // namespace
}  // namespace behaviour
