/*
 * Describes the game window and links its four buttons to the game routines and to the About
 * window. The form hands itself to game::NewGame and game::Pull, and its setters update the
 * labels, the two stacked buttons and the reel pictures. They also keep copies of the two captions
 * and of the New Game visibility, which AnnounceTurn joins into one spoken line after each new
 * game or pull. The reel boxes show pictures shared with four hidden holder boxes, so a pull
 * decodes nothing.
 */
#include "ui/frmSlots.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/turns.h"
#include "ui/symbol_names.h"
#include "ui/window_font.h"

namespace ui {
namespace {

using toolkit::ControlDef;
using toolkit::ControlKind;
using toolkit::FontDef;
using toolkit::TextAlign;

// The window font in bold, so that the two cannot drift apart.
const FontDef kBoldFont = [] {
  // A copy of the window font with only the weight changed.
  FontDef bold = kWindowFont;
  bold.weight = toolkit::kFontWeightBold;
  return bold;
}();
const FontDef kPayoutFont{"Arial", 8.25, toolkit::kFontWeightRegular, toolkit::kCharsetAnsi};

// Pictures are decoded for the largest box that shows them.
constexpr int kReelBoxTwips = 825;

ControlDef Button(std::string name, toolkit::TwipsRect rect, std::string caption,
                  std::optional<FontDef> font, int tabIndex) {
  return {.name = std::move(name),
          .kind = ControlKind::PushButton,
          .rect = rect,
          .caption = std::move(caption),
          .font = std::move(font),
          .tabIndex = tabIndex};
}

ControlDef Label(std::string name, std::string container, toolkit::TwipsRect rect,
                 std::string caption, std::optional<FontDef> font, int tabIndex, TextAlign align) {
  return {.name = std::move(name),
          .kind = ControlKind::Label,
          .container = std::move(container),
          .rect = rect,
          .caption = std::move(caption),
          .font = std::move(font),
          .tabIndex = tabIndex,
          .align = align};
}

// A payout line: its amount is pushed right with spaces and must stay on the label's one line.
ControlDef PayoutLine(std::string name, toolkit::TwipsRect rect, std::string caption,
                      int tabIndex) {
  // The line is kept from wrapping so that the padded amount stays on it.
  ControlDef label = Label(std::move(name), "fraPayouts", rect, std::move(caption), kPayoutFont,
                           tabIndex, TextAlign::Left);
  label.singleLine = true;
  return label;
}

ControlDef Frame(std::string name, toolkit::TwipsRect rect, std::string caption,
                 std::optional<FontDef> font, int tabIndex) {
  return {.name = std::move(name),
          .kind = ControlKind::Frame,
          .rect = rect,
          .caption = std::move(caption),
          .font = std::move(font),
          .tabIndex = tabIndex};
}

ControlDef PictureBox(std::string name, std::string container, toolkit::TwipsRect rect,
                      std::string picture = {}) {
  // No picture name makes a reel box, shown to screen readers and with display size 0. A name
  // makes a holder, decoded for the reel size and hidden from them.
  const bool holdsPicture = !picture.empty();
  return {.name = std::move(name),
          .kind = ControlKind::PictureBox,
          .container = std::move(container),
          .rect = rect,
          .stretch = true,
          .picture = std::move(picture),
          .pictureDisplayTwips = holdsPicture ? kReelBoxTwips : 0,
          // A holder is never on the screen, so a screen reader has nothing to tell of it.
          .exposed = !holdsPicture};
}

toolkit::FormDef MakeDefinition() {
  toolkit::FormDef form;
  form.name = "frmSlots";
  form.caption = "Zarnel Slots v2";
  form.border = toolkit::BorderStyle::FixedSingle;
  form.minButton = true;
  form.maxButton = false;
  form.clientWidth = 4215;
  form.clientHeight = 3975;
  form.font = kWindowFont;
  form.taskbarButton = true;
  form.controls = {
      Frame("fraImages", {120, 120, 3975, 1215}, "", std::nullopt, 3),
      PictureBox("imgFirst", "fraImages", {120, 240, 825, 825}),
      PictureBox("imgSecond", "fraImages", {1080, 240, 820, 820}),
      PictureBox("imgThird", "fraImages", {2040, 240, 820, 820}),
      PictureBox("imgFourth", "fraImages", {3000, 240, 820, 820}),
      Button("cmdPull", {120, 1440, 3975, 375}, "Pull", kBoldFont, 0),
      Button("cmdNewGame", {120, 1440, 3975, 375}, "New Game", kBoldFont, 6),
      Label("lblThisTurn", "", {120, 1920, 3975, 255}, "You won __ tokens!", std::nullopt, 5,
            TextAlign::Center),
      Label("lblYourTokens", "", {120, 2280, 3975, 255}, "You have __ tokens remaining.",
            std::nullopt, 4, TextAlign::Center),
      Frame("fraPayouts", {120, 2640, 3975, 765}, "Payouts", kBoldFont, 7),
      PayoutLine("lblFour", {120, 240, 3735, 255},
                 "Four of a Kind:" + std::string(42, ' ') + "20 Tokens", 8),
      PayoutLine("lblThree", {120, 480, 3735, 255},
                 "Three of a Kind:" + std::string(40, ' ') + "10 Tokens", 9),
      Button("cmdAbout", {120, 3600, 1815, 255}, "About", std::nullopt, 1),
      Button("cmdExit", {2160, 3600, 1935, 255}, "Exit", std::nullopt, 2),
      // The symbol holders lie below the client area, so they are never seen.
      PictureBox("Image1", "", {120, 4920, 420, 420}, "symbol1"),
      PictureBox("Image2", "", {600, 4920, 420, 420}, "symbol2"),
      PictureBox("Image3", "", {1080, 4920, 420, 420}, "symbol3"),
      PictureBox("Image4", "", {1560, 4920, 420, 420}, "symbol4"),
  };
  return form;
}

// Indexed by reel minus one and symbol minus one, both counted from 1 in ShowSymbol.
constexpr std::array<const char*, 4> kReelBoxes{"imgFirst", "imgSecond", "imgThird", "imgFourth"};
constexpr std::array<const char*, 4> kHolders{"Image1", "Image2", "Image3", "Image4"};

// A reel box as a screen reader names it: "Reel 1, cherries", or "Reel 1, empty". A comma is
// heard as a pause; screen readers speak a colon's name at their usual punctuation level.
std::string ReelName(std::size_t reel, std::string_view shows) {
  // reel counts from 0: ReelName(0, "empty") gives "Reel 1, empty".
  return "Reel " + std::to_string(reel + 1) + ", " + std::string(shows);
}

}  // namespace

const toolkit::FormDef& frmSlots::WindowDefinition() {
  // Built once on the first call and shared by every frmSlots.
  static const toolkit::FormDef definition = MakeDefinition();
  return definition;
}

frmSlots::frmSlots(toolkit::Toolkit& toolkit, game::RandomSource& random, ProgramIdentity identity)
    : toolkit::Form(toolkit), random_(random), identity_(std::move(identity)) {
  OnClick("cmdPull", [this] { cmdPull_Click(); });
  OnClick("cmdNewGame", [this] { cmdNewGame_Click(); });
  OnClick("cmdAbout", [this] { cmdAbout_Click(); });
  OnClick("cmdExit", [this] { cmdExit_Click(); });
}

frmSlots::~frmSlots() = default;

void frmSlots::Form_Load() {
  // The game routines get the form itself. The announcement comes after them because it reads the
  // captions that the setters stored during the call.
  game::NewGame(state_, random_, *this);
  // The balance of the new game, heard where the window shows it.
  AnnounceTurn();
}

void frmSlots::cmdPull_Click() {
  game::Pull(state_, random_, *this);
  AnnounceTurn();
}

void frmSlots::cmdNewGame_Click() {
  // New Game reruns the load: a fresh game state and a fresh announcement.
  Form_Load();
}

void frmSlots::cmdAbout_Click() {
  // The About form is built on the first click and kept; later clicks only show it again.
  if (!about_) about_ = std::make_unique<frmAbout>(toolkit(), identity_);
  about_->Show();
}

void frmSlots::cmdExit_Click() {
  // Ends the whole program, the About window included, not just this window.
  toolkit().EndProgram();
}

void frmSlots::SetThisTurnCaption(const std::string& text) {
  control("lblThisTurn").SetCaption(text);
  // Stored for AnnounceTurn, which reads these copies and not the control.
  thisTurn_ = text;
}

void frmSlots::SetYourTokensCaption(const std::string& text) {
  control("lblYourTokens").SetCaption(text);
  yourTokens_ = text;
}

void frmSlots::SetPullVisible(bool visible) {
  control("cmdPull").SetVisible(visible);
}

void frmSlots::SetNewGameVisible(bool visible) {
  control("cmdNewGame").SetVisible(visible);
  // Whether New Game is offered doubles as the game-over flag of the announcement.
  newGameOffered_ = visible;
}

void frmSlots::ShowSymbol(std::int16_t reel, std::int16_t symbol) {
  // A reel or symbol outside 1..4 changes nothing.
  if (reel < 1 || reel > 4 || symbol < 1 || symbol > 4) return;
  // The box shares the holder's picture object; nothing is decoded or copied here.
  toolkit::Control& box = control(kReelBoxes[reel - 1]);
  // For reel 2 and symbol 3, imgSecond takes Image3's picture and is named "Reel 2, " followed by
  // SymbolName(3).
  box.SetPicture(control(kHolders[symbol - 1]).Picture());
  box.SetAccessibleName(ReelName(static_cast<std::size_t>(reel - 1), SymbolName(symbol)));
}

void frmSlots::ClearReels() {
  for (std::size_t reel = 0; reel < kReelBoxes.size(); ++reel) {
    toolkit::Control& box = control(kReelBoxes[reel]);
    // With no picture, the picture box procedure lets its background erase, so the dialog colour
    // shows.
    box.SetPicture(nullptr);
    box.SetAccessibleName(ReelName(reel, "empty"));
  }
}

void frmSlots::AnnounceTurn() {
  window().Announce(TurnAnnouncement(thisTurn_, yourTokens_, newGameOffered_));
}

std::string TurnAnnouncement(const std::string& thisTurn, const std::string& yourTokens,
                             bool gameOver) {
  // "You won 10 tokens!" and "You have 5 tokens remaining." join with one space. An empty first
  // part adds no leading space, and game over appends the closing sentence without a final full
  // stop.
  std::string text = thisTurn;
  if (!text.empty()) text += ' ';
  text += yourTokens;
  if (gameOver) text += ". Game over. Press New Game to play again";
  return text;
}

}  // namespace ui
