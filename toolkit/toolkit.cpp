/*
 * Drives a form's window through the Toolkit interface: Load checks the definition and builds the
 * window with the form as its event receiver, clicks reach the bound handlers between the window's
 * handler calls, and Unload or a close request drops the window.
 */
#include "toolkit/toolkit.h"

#include <exception>
#include <vector>

#include "toolkit/rules/definition_check.h"

namespace toolkit {

std::string UnhandledErrorText(const std::string& message) {
  return "An unexpected error ended the game.\n\n" + message;
}

Form::~Form() = default;

void Form::Load() {
  if (window_) return;
  std::vector<std::string> clickControls;
  for (const auto& [name, handler] : clickHandlers_) clickControls.push_back(name);
  // The bound names are checked before anything is built, so a wrongly defined window leaves no
  // window behind.
  CheckDefinition(Definition(), clickControls);
  window_ = toolkit_.BuildWindow(Definition(), *this);
  // Runs only once window_ is set, so Form_Load can already reach the controls.
  Form_Load();
}

void Form::Show() {
  Load();
  window_->Show();
}

void Form::Unload() {
  window_.reset();
}

Window& Form::window() {
  if (!window_) throw ToolkitError("The window " + Definition().name + " is not loaded");
  return *window_;
}

Control& Form::control(std::string_view name) {
  return window().FindControl(name);
}

void Form::OnClick(const std::string& control, std::function<void()> handler) {
  clickHandlers_[control] = std::move(handler);
}

void Form::Clicked(const std::string& control) {
  const auto handler = clickHandlers_.find(control);
  if (handler == clickHandlers_.end()) return;
  if (window_) window_->HandlerStarts();
  // No handler of the program catches errors: whatever escapes one ends the program, reported.
  try {
    handler->second();
  } catch (const std::exception& error) {
    // ReportUnhandledError never returns, so only a handler that returned normally reaches the
    // code below.
    toolkit_.ReportUnhandledError(error.what());
  } catch (...) {
    toolkit_.ReportUnhandledError("An unknown error occurred");
  }
  // The handler may have unloaded the window.
  if (window_) window_->HandlerReturned();
}

void Form::CloseRequested() {
  Unload();
}

}  // namespace toolkit
