// A wrongly defined window is refused with a clear error before anything is built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/rules/definition_check.h"
#include "toolkit/toolkit.h"

namespace {

using toolkit::ControlDef;
using toolkit::ControlKind;
using toolkit::FormDef;

// A small window that uses every rule once and breaks none.
FormDef Sound() {
  FormDef form;
  form.name = "frmSound";
  // Both inner controls name fraBox, which comes before them. cmdOK is the only push button and
  // serves as default button, cancel button and the one click handler.
  form.controls = {
      {.name = "fraBox", .kind = ControlKind::Frame},
      {.name = "imgInside", .kind = ControlKind::PictureBox, .container = "fraBox"},
      {.name = "lblInside", .kind = ControlKind::Label, .container = "fraBox"},
      {.name = "cmdOK", .kind = ControlKind::PushButton, .tabIndex = 0},
      {.name = "Image1", .kind = ControlKind::PictureBox, .picture = "symbol1"},
  };
  // Two lines share a name and differ only in index; DuplicateLine makes the indexes equal.
  form.lines = {{.name = "Line1", .index = 0}, {.name = "Line1", .index = 1}};
  form.defaultButton = "cmdOK";
  form.cancelButton = "cmdOK";
  return form;
}

const std::vector<std::string> kSoundClicks{"cmdOK"};

// Throws for a name it does not find, so a case that names a missing control fails loudly instead
// of spoiling nothing.
ControlDef& Named(FormDef& form, const std::string& name) {
  for (ControlDef& control : form.controls) {
    if (control.name == name) return control;
  }
  throw std::logic_error("no control " + name);
}

// spoil changes a fresh copy of Sound() and of the click list so that exactly one rule breaks, and
// fault is the one message that this must produce.
struct FaultCase {
  const char* name;
  std::function<void(FormDef&, std::vector<std::string>&)> spoil;
  const char* fault;  // what the error must say
};

// ContainerDefinedAfter swaps fraBox and imgInside, so the frame comes second.
// DefaultButtonMissing differs from cmdOK only in letter case, so names must match exactly.
const FaultCase kFaults[] = {
    {"DuplicateName", [](FormDef& f, auto&) { f.controls.push_back({.name = "lblInside"}); },
     "two controls are named lblInside"},
    {"UnnamedControl", [](FormDef& f, auto&) { f.controls.push_back({}); },
     "a control has no name"},
    {"ContainerDefinedAfter", [](FormDef& f, auto&) { std::swap(f.controls[0], f.controls[1]); },
     "imgInside lies in fraBox, which is not a frame defined before it"},
    {"ContainerMissing", [](FormDef& f, auto&) { Named(f, "lblInside").container = "fraNone"; },
     "lblInside lies in fraNone, which is not a frame defined before it"},
    {"ContainerNotAFrame", [](FormDef& f, auto&) { Named(f, "lblInside").container = "imgInside"; },
     "lblInside lies in imgInside, which is a picture box, not a frame"},
    {"PictureInALabel", [](FormDef& f, auto&) { Named(f, "lblInside").picture = "symbol2"; },
     "lblInside is a label and cannot hold a picture"},
    {"PictureInAButton", [](FormDef& f, auto&) { Named(f, "cmdOK").picture = "symbol2"; },
     "cmdOK is a push button and cannot hold a picture"},
    {"DefaultButtonIsALabel", [](FormDef& f, auto&) { f.defaultButton = "lblInside"; },
     "the default button lblInside is a label, not a push button"},
    {"DefaultButtonMissing", [](FormDef& f, auto&) { f.defaultButton = "cmdOk"; },
     "the default button cmdOk is not a control of the window"},
    {"CancelButtonIsAFrame", [](FormDef& f, auto&) { f.cancelButton = "fraBox"; },
     "the cancel button fraBox is a frame, not a push button"},
    {"ClickOnMisspeltName", [](FormDef&, auto& clicks) { clicks.push_back("cmdPul"); },
     "the click handler's control cmdPul is not a control of the window"},
    {"ClickOnAPictureBox", [](FormDef&, auto& clicks) { clicks.push_back("Image1"); },
     "the click handler's control Image1 is a picture box, not a push button"},
    {"DuplicateLine", [](FormDef& f, auto&) { f.lines[1].index = 0; }, "two lines are Line1(0)"},
};

class DefinitionFaultTest : public testing::TestWithParam<FaultCase> {};

// Checks both ways in: DefinitionFaults lists just this case's message, and CheckDefinition throws
// a ToolkitError that puts the window's name in front of it.
TEST_P(DefinitionFaultTest, IsNamedInTheLoadError) {
  FormDef form = Sound();
  std::vector<std::string> clicks = kSoundClicks;
  GetParam().spoil(form, clicks);
  EXPECT_EQ(toolkit::DefinitionFaults(form, clicks), std::vector<std::string>{GetParam().fault});
  // If nothing is thrown, ADD_FAILURE records the failure; an exception of any other type leaves
  // the test and fails it too.
  try {
    toolkit::CheckDefinition(form, clicks);
    ADD_FAILURE() << "accepted";
  } catch (const toolkit::ToolkitError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The window frmSound is wrongly defined: " + std::string(GetParam().fault));
  }
}

// Each case's name becomes its test's suffix, so the names must be unique and usable in a test
// name.
INSTANTIATE_TEST_SUITE_P(Rules, DefinitionFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DefinitionCheckTest, ASoundDefinitionPasses) {
  EXPECT_EQ(toolkit::DefinitionFaults(Sound(), kSoundClicks), std::vector<std::string>{});
  EXPECT_NO_THROW(toolkit::CheckDefinition(Sound(), kSoundClicks));
  // No default or cancel button and no handler is a sound definition too.
  FormDef bare = Sound();
  bare.defaultButton.clear();
  bare.cancelButton.clear();
  // An empty click list together with empty default and cancel buttons gives nothing to check
  // against and must not throw.
  EXPECT_NO_THROW(toolkit::CheckDefinition(bare, {}));
}

TEST(DefinitionCheckTest, EveryFaultIsNamed) {
  FormDef form = Sound();
  form.defaultButton = "lblInside";
  Named(form, "cmdOK").picture = "symbol3";
  // The default button is spoilt before the picture, yet the message lists the picture fault
  // first, then the default button, then the click. Faults are joined with "; " in the order the
  // rules run, not the order they were made.
  try {
    toolkit::CheckDefinition(form, {"cmdNone"});
    ADD_FAILURE() << "accepted";
  } catch (const toolkit::ToolkitError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The window frmSound is wrongly defined: cmdOK is a push button and cannot hold a "
              "picture; the default button lblInside is a label, not a push button; the click "
              "handler's control cmdNone is not a control of the window");
  }
}

}  // namespace
