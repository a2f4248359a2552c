// What a form does around its window on any backend: a wrongly defined window fails to load
// before anything is built, and each handler runs inside the window's handler bracket, where
// the focus is settled once the handler has returned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/toolkit.h"

namespace {

using Log = std::vector<std::string>;

// Each handler bracket edge and the window's own destruction are written to the shared log, so a
// test can read the order in which the form drives its window; every control lookup throws.
class LoggingWindow final : public toolkit::Window {
 public:
  explicit LoggingWindow(Log& log) : log_(log) {}
  ~LoggingWindow() override { log_.push_back("window gone"); }
  toolkit::Control& FindControl(std::string_view name) override {
    throw toolkit::ToolkitError("no control " + std::string(name));
  }
  void SetCaption(const std::string&) override {}
  void Show() override {}
  void Announce(const std::string&) override {}
  void HandlerStarts() override { log_.push_back("handler starts"); }
  void HandlerReturned() override { log_.push_back("handler returned"); }

 private:
  Log& log_;
};

class LoggingToolkit final : public toolkit::Toolkit {
 public:
  // The window logs into this toolkit's own log, so the toolkit must outlive the form, as it does
  // when declared first in each test.
  std::unique_ptr<toolkit::Window> BuildWindow(const toolkit::FormDef&,
                                               toolkit::WindowEvents& windowEvents) override {
    log.push_back("built");
    // Kept so a test can fire clicks the way a backend would.
    events = &windowEvents;
    return std::make_unique<LoggingWindow>(log);
  }
  int Run() override { return 0; }
  void EndProgram() override {}
  // Any report fails the test by throwing instead of ending the program.
  [[noreturn]] void ReportUnhandledError(const std::string& message) override {
    throw std::logic_error("unexpected report: " + message);
  }

  Log log;
  // Null until BuildWindow runs, which only a successful Load reaches.
  toolkit::WindowEvents* events = nullptr;
};

// The first handler's control name is a parameter, so a test can register a click for a control
// the definition lacks.
class TwoButtonForm final : public toolkit::Form {
 public:
  TwoButtonForm(toolkit::Toolkit& toolkit, Log& log, const std::string& clickName)
      : toolkit::Form(toolkit), log_(log) {
    // Registering does not check the name: the first test builds this form outside its try block,
    // and only Load throws.
    OnClick(clickName, [this] { log_.push_back("cmdGo_Click"); });
    OnClick("cmdClose", [this] {
      log_.push_back("cmdClose_Click");
      // The window is destroyed inside the handler, so the second test's log ends at "window gone"
      // with no "handler returned".
      Unload();
    });
  }

 private:
  const toolkit::FormDef& Definition() const override {
    // A function-local static, built once and shared by every instance, so the returned reference
    // stays valid.
    static const toolkit::FormDef definition{
        .name = "frmTwo",
        .controls = {{.name = "cmdGo", .kind = toolkit::ControlKind::PushButton},
                     {.name = "cmdClose", .kind = toolkit::ControlKind::PushButton}}};
    return definition;
  }
  Log& log_;
};

TEST(FormTest, AMisspeltClickNameFailsTheLoadBeforeAnythingIsBuilt) {
  LoggingToolkit toolkit;
  TwoButtonForm form(toolkit, toolkit.log, "cmdGoo");
  try {
    form.Load();
    // Reached only when Load did not throw.
    ADD_FAILURE() << "loaded";
  } catch (const toolkit::ToolkitError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The window frmTwo is wrongly defined: the click handler's control cmdGoo is not a "
              "control of the window");
  }
  EXPECT_FALSE(form.IsLoaded());
  // An empty log shows that no window was built, so no window was destroyed either.
  EXPECT_EQ(toolkit.log, Log{});
}

TEST(FormTest, EachHandlerRunsInsideTheWindowsHandlerBracket) {
  LoggingToolkit toolkit;
  TwoButtonForm form(toolkit, toolkit.log, "cmdGo");
  form.Load();
  // Stops the test before a null events pointer would be dereferenced.
  ASSERT_NE(toolkit.events, nullptr);
  toolkit.events->Clicked("cmdGo");
  // A handler that unloads its window: there is no window left to settle.
  toolkit.events->Clicked("cmdClose");
  EXPECT_EQ(toolkit.log, (Log{"built", "handler starts", "cmdGo_Click", "handler returned",
                              "handler starts", "cmdClose_Click", "window gone"}));
}

}  // namespace
