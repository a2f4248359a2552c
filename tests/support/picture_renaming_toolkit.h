#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "toolkit/toolkit.h"

namespace toolkit::testing {

// Builds every window as `inner` does, except that a control naming the picture `from` names
// `to` instead: start-up with a picture that the program does not carry, on a real backend.
class PictureRenamingToolkit final : public Toolkit {
 public:
  PictureRenamingToolkit(Toolkit& inner, std::string from, std::string to)
      : inner_(inner), from_(std::move(from)), to_(std::move(to)) {}

  std::unique_ptr<Window> BuildWindow(const FormDef& definition, WindowEvents& events) override {
    FormDef changed = definition;
    for (ControlDef& control : changed.controls) {
      if (control.picture == from_) control.picture = to_;
    }
    return inner_.BuildWindow(changed, events);
  }
  int Run() override { return inner_.Run(); }
  void EndProgram() override { inner_.EndProgram(); }
  [[noreturn]] void ReportUnhandledError(const std::string& message) override {
    inner_.ReportUnhandledError(message);
    std::abort();  // the compiler cannot see that the inner call never returns
  }

 private:
  Toolkit& inner_;
  std::string from_;
  std::string to_;
};

}  // namespace toolkit::testing
