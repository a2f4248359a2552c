#pragma once

#include "toolkit/toolkit.h"
#include "ui/program_identity.h"

namespace ui {

// The About window: title, version, credit and warning, closed by OK, Enter or Esc.
class frmAbout final : public toolkit::Form {
 public:
  frmAbout(toolkit::Toolkit& toolkit, ProgramIdentity identity);

  static const toolkit::FormDef& WindowDefinition();

  void Form_Load() override;
  void cmdOK_Click();

 private:
  const toolkit::FormDef& Definition() const override { return WindowDefinition(); }

  ProgramIdentity identity_;
};

}  // namespace ui
