// How the program ends on Qt when a pull fails: reported once, in a message box that the test
// reads, and nothing of the program runs after it.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "tests/behaviour/main_window_fixture.h"
#include "tests/qt/qt_driver.h"

namespace behaviour {
namespace {

// Hands out the values of one failing pull after the start-up's seed; any draw or reseed
// beyond them means that a handler ran after the error, and ends the process with status 4.
class OneFailingPullSource final : public game::RandomSource {
 public:
  explicit OneFailingPullSource(std::vector<float> values) : values_(std::move(values)) {}

  void SeedFromClock() override {
    if (seeded_) RanAfterTheError("a new game");
    seeded_ = true;
  }
  float Next() override {
    if (next_ == values_.size()) RanAfterTheError("another pull");
    return values_[next_++];
  }

 private:
  [[noreturn]] static void RanAfterTheError(const char* what) {
    std::fprintf(stderr, "%s ran after the error\n", what);
    std::fflush(stderr);
    std::_Exit(4);
  }

  std::vector<float> values_;
  std::size_t next_ = 0;
  bool seeded_ = false;
};

struct FailingPull {
  const char* name;
  std::int16_t tokens;        // the balance when Pull is clicked
  std::vector<float> values;  // what the reels draw, up to the failing draw
  const char* error;          // the report's text, as a pattern
  const char* shown;          // win line, reels and balance line at the report, as a pattern
  friend void PrintTo(const FailingPull& pull, std::ostream* out) { *out << pull.name; }
};

class FailingPullDeathTest : public testing::TestWithParam<FailingPull> {};

// A pull that fails is reported once, and nothing of the program runs after it: not the
// click queued behind it, nor About or the close box. A timer stands in for the player who
// reads the report; it writes what it sees to stderr and accepts the box. A second report
// ends the process with status 3.
TEST_P(FailingPullDeathTest, IsReportedOnceAndNothingRunsAfter) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const FailingPull& pull = GetParam();
  const auto failingPull = [&pull] {
    QtDriver driver;
    OneFailingPullSource random(pull.values);
    ui::frmSlots window(driver.Toolkit(), random, ui::BuiltProgramIdentity());
    window.Load();
    window.Show();
    StateOf(window).intTokens = pull.tokens;

    // Queued in this order before the loop runs: the failing click, then what the player does
    // next.
    QWidget& main = QtDriver::TopLevel(window);
    const auto queue = [&main](std::function<void()> action) {
      QMetaObject::invokeMethod(&main, std::move(action), Qt::QueuedConnection);
    };
    for (int click = 0; click < 2; ++click) {
      queue([&] { static_cast<QPushButton&>(QtDriver::Widget(window, "cmdPull")).click(); });
    }
    queue([&] { static_cast<QPushButton&>(QtDriver::Widget(window, "cmdAbout")).click(); });
    queue([&] { driver.CloseBox(window); });

    QMessageBox* reported = nullptr;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box == reported) return;
      if (reported) {
        std::fprintf(stderr, "a second report: %s\n", box->text().toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(3);
      }
      reported = box;
      std::string reels;
      for (const char* reel : kReelBoxes) {
        const std::uint64_t shown = driver.PictureShown(window, reel);
        char symbol = '0';
        for (std::size_t i = 0; i < kHolders.size(); ++i) {
          if (shown != 0 && shown == driver.PictureShown(window, kHolders[i])) {
            symbol = static_cast<char>('1' + i);
          }
        }
        reels += symbol;
      }
      std::fprintf(stderr,
                   "report: %s\nwin [%s], reels %s, balance [%s]\nmain window loaded %d, "
                   "About window %s\n",
                   box->text().toUtf8().constData(), driver.Text(window, "lblThisTurn").c_str(),
                   reels.c_str(), driver.Text(window, "lblYourTokens").c_str(),
                   int{window.IsLoaded()}, window.about() ? "made" : "none");
      std::fflush(stderr);
      box->accept();
    });
    reader.start(10);
    driver.Toolkit().Run();
    std::fprintf(stderr, "the event loop returned\n");
  };
  EXPECT_EXIT(failingPull(), testing::ExitedWithCode(1),
              std::string("report: An unexpected error ended the game\\.\n\n") + pull.error + "\n" +
                  pull.shown + "\nmain window loaded 1, About window none\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailingPullDeathTest,
    testing::Values(
        // The draw of reel 3 faults: nothing of the pull is shown yet.
        FailingPull{"FloatingPointFault",
                    50,
                    {ValueFor(2), ValueFor(3), std::numeric_limits<float>::signaling_NaN()},
                    "Floating-point error while drawing a reel symbol",
                    "win \\[\\], reels 0000, balance \\[You have 50 tokens remaining\\]"},
        // Three of a kind with the odd symbol on reel 1: the win text comes before the addition
        // (the overflow above checks the other order).
        FailingPull{"OverflowOfThreeOfAKind",
                    32765,
                    {ValueFor(1), ValueFor(4), ValueFor(4), ValueFor(4)},
                    "Overflow: 32760 \\+ 10 does not fit in a 16-bit integer",
                    "win \\[You won 10 tokens!\\], reels 1444, balance \\[You have 50 tokens "
                    "remaining\\]"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace behaviour
