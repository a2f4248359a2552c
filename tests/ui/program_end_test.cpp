// How the program ends: Exit, the close box, an unhandled error; and what does not end it.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "tests/ui/main_window_fixture.h"

namespace uitest {
namespace {

class ProgramEndTest : public MainWindowTest {
 protected:
  // Runs the event loop with `during` called from inside it.
  int RunWith(std::function<void()> during) {
    QTimer::singleShot(0, std::move(during));
    return toolkit_.Run();
  }
};

TEST_F(ProgramEndTest, ExitHidesEveryWindowAndEndsTheLoop) {
  driver_.Click(window_, "cmdAbout");
  ASSERT_NE(window_.about(), nullptr);
  ASSERT_TRUE(driver_.WindowShown(*window_.about()));

  EXPECT_EQ(RunWith([this] { driver_.Click(window_, "cmdExit"); }), 0);
  EXPECT_FALSE(driver_.WindowShown(window_));
  EXPECT_FALSE(driver_.WindowShown(*window_.about()));

  // A click still on its way reaches no handler.
  Draw({2, 2, 2, 2});
  static_cast<QPushButton&>(QtDriver::Widget(window_, "cmdPull")).click();
  EXPECT_EQ(window_.state().intTokens, 50);
  EXPECT_EQ(random_.remaining(), 4u);
}

TEST_F(ProgramEndTest, TheCloseBoxOfTheOnlyWindowEndsTheProgram) {
  EXPECT_EQ(RunWith([this] { driver_.CloseBox(window_); }), 0);
  EXPECT_FALSE(window_.IsLoaded());
}

TEST_F(ProgramEndTest, AnOpenAboutWindowOutlivesTheClosedMainWindow) {
  bool aboutShownAfterMainClosed = false;
  bool mainUnloaded = false;
  const int status = RunWith([&] {
    driver_.Click(window_, "cmdAbout");
    driver_.CloseBox(window_);
    mainUnloaded = !window_.IsLoaded();
    // Still running: this runs from the loop after the main window has gone.
    QTimer::singleShot(0, [&] {
      aboutShownAfterMainClosed = driver_.WindowShown(*window_.about());
      driver_.CloseBox(*window_.about());
    });
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(mainUnloaded);
  EXPECT_TRUE(aboutShownAfterMainClosed);
  EXPECT_FALSE(window_.about()->IsLoaded());
}

TEST_F(ProgramEndTest, MinimiseAndRestoreChangeNothing) {
  Draw({3, 3, 3, 1});
  driver_.Click(window_, "cmdPull");
  const auto snapshot = [this] {
    std::vector<std::string> seen{driver_.Text(window_, "lblThisTurn"), Balance(),
                                  std::to_string(PullOffered()),
                                  std::to_string(window_.state().intTokens)};
    for (const char* reel : kReelBoxes) {
      seen.push_back(std::to_string(driver_.PictureShown(window_, reel)));
    }
    return seen;
  };
  const auto before = snapshot();
  ASSERT_EQ(before[0], "You won 10 tokens!");

  driver_.Minimise(window_);
  EXPECT_TRUE(driver_.Minimised(window_));
  driver_.Restore(window_);
  EXPECT_FALSE(driver_.Minimised(window_));
  EXPECT_TRUE(driver_.WindowShown(window_));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(driver_.ClientArea(window_).width, 281);
  EXPECT_EQ(driver_.ClientArea(window_).height, 265);
}

using ProgramEndDeathTest = ProgramEndTest;

// The balance overflows inside the pull's handler: the player is told, and the program ends
// with a failure status before the balance line shows a wrapped number.
TEST_F(ProgramEndDeathTest, AnOverflowIsReportedAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto overflowingPull = [this] {
    window_.state().intTokens = 32760;
    Draw({2, 2, 2, 2});  // 32755 + 20 does not fit in 16 bits
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      std::fprintf(stderr, "report [%s]: %s\nbalance shown: %s\n",
                   box->windowTitle().toUtf8().constData(), box->text().toUtf8().constData(),
                   Balance().c_str());
      std::fflush(stderr);
      box->accept();
    });
    closer.start(10);
    driver_.Click(window_, "cmdPull");
  };
  EXPECT_EXIT(overflowingPull(), testing::ExitedWithCode(1),
              "report \\[Zarnel Slots\\]: An unexpected error ended the game\\..*"
              "Overflow: 32755 \\+ 20.*balance shown: You have 50 tokens remaining");
}

}  // namespace
}  // namespace uitest
