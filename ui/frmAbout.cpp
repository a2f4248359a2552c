/*
 * Builds the About window's definition once and opens the window with captions taken from the
 * program identity it was given. The static definition supplies the layout in twips, the fonts,
 * the tab order and two etched separators. Form_Load then overwrites the window caption, the title
 * and the version label, and the single button unloads the form.
 */
#include "ui/frmAbout.h"

#include <string>
#include <utility>

#include "ui/window_font.h"

namespace ui {
namespace {

using toolkit::ControlDef;
using toolkit::ControlKind;
using toolkit::LineDef;
using toolkit::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGray{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};

// A nullopt colour leaves the label's foreground colour unset in the definition.
ControlDef Label(std::string name, toolkit::TwipsRect rect, std::string caption, int tabIndex,
                 std::optional<Rgb> color) {
  return {.name = std::move(name),
          .kind = ControlKind::Label,
          .rect = rect,
          .caption = std::move(caption),
          .tabIndex = tabIndex,
          .foreColor = color};
}

toolkit::FormDef MakeDefinition() {
  toolkit::FormDef form;
  form.name = "frmAbout";
  form.caption = "About Zarnel Slots v2";
  form.border = toolkit::BorderStyle::FixedDialog;
  form.minButton = false;
  form.maxButton = false;
  form.clientWidth = 4335;
  form.clientHeight = 2865;
  form.screenPosition = toolkit::TwipsRect{2340, 1935, 0, 0};
  form.font = kWindowFont;
  form.defaultButton = "cmdOK";
  form.cancelButton = "cmdOK";
  // The captions of lblTitle and lblVersion are placeholders that Form_Load replaces.
  form.controls = {
      Label("lblTitle", {210, 120, 3885, 240}, "Zarnel Slots", 3, kBlack),
      Label("lblVersion", {210, 480, 3885, 225}, "v2.0.0", 4, std::nullopt),
      Label("lblDescription", {210, 840, 3885, 210},
            "Idea from Plumtwist, quickly done as an example.", 1, kBlack),
      Label("lblDisclaimer", {240, 1320, 3870, 825},
            "Warning: May cause some side effects such as runny nose, anxiety, loss of bladder "
            "control, siezures, cancer, and in some rare cases, acute Inflammatory "
            "Demyelinating Polyradiculoneuropathy or death.",
            2, kBlack),
      {.name = "cmdOK",
       .kind = ControlKind::PushButton,
       .rect = {120, 2400, 4105, 345},
       .caption = "OK",
       .tabIndex = 0},
  };
  // Two etched separators: a gray line with a white one a pixel below it.
  form.lines = {
      LineDef{"Line1", 2, 240, 1110, 4200, 1110, kGray, 1},
      LineDef{"Line1", 3, 240, 1125, 4200, 1125, kWhite, 2},
      LineDef{"Line1", 1, 90, 2205, 4200, 2205, kGray, 1},
      LineDef{"Line1", 0, 105, 2220, 4200, 2220, kWhite, 2},
  };
  return form;
}

}  // namespace

const toolkit::FormDef& frmAbout::WindowDefinition() {
  // A function-local static, built on the first call and shared by every frmAbout after that.
  static const toolkit::FormDef definition = MakeDefinition();
  return definition;
}

frmAbout::frmAbout(toolkit::Toolkit& toolkit, ProgramIdentity identity)
    : toolkit::Form(toolkit), identity_(std::move(identity)) {
  // The handler captures this, so it must not outlive the form.
  OnClick("cmdOK", [this] { cmdOK_Click(); });
}

void frmAbout::Form_Load() {
  window().SetCaption("About " + identity_.strTitle);
  // With intMajor 2, intMinor 1 and intRevision 0, the label reads "Version 2.1.0".
  control("lblVersion")
      .SetCaption("Version " + std::to_string(identity_.intMajor) + "." +
                  std::to_string(identity_.intMinor) + "." + std::to_string(identity_.intRevision));
  control("lblTitle").SetCaption(identity_.strTitle);
}

void frmAbout::cmdOK_Click() {
  // Closing by OK unloads the form, and cmdAbout_Click in the main window can show the same object
  // again later.
  Unload();
}

}  // namespace ui
