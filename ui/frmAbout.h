#pragma once

#include "app/toolkit.h"
#include "ui/program_identity.h"

namespace ui {

// The About window: title, version, credit and warning, closed by OK, Enter or Esc.
class frmAbout final : public tk::Form {
 public:
  frmAbout(tk::Toolkit& toolkit, ProgramIdentity identity);

  static const tk::FormDef& WindowDefinition();

  void Form_Load() override;
  void cmdOK_Click();

 private:
  const tk::FormDef& Definition() const override { return WindowDefinition(); }

  ProgramIdentity identity_;
};

}  // namespace ui
