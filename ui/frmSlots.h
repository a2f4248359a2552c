#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "game/game_view.h"
#include "game/random_source.h"
#include "toolkit/toolkit.h"
#include "ui/frmAbout.h"
#include "ui/program_identity.h"

namespace ui {

// The main window: the playing surface. It owns the game's state for its whole life.
class frmSlots final : public toolkit::Form, private game::GameView {
 public:
  frmSlots(toolkit::Toolkit& toolkit, game::RandomSource& random, ProgramIdentity identity);
  ~frmSlots() override;

  static const toolkit::FormDef& WindowDefinition();

  // The About window, once About has been clicked; null before.
  frmAbout* about() const { return about_.get(); }

  void Form_Load() override;
  void cmdPull_Click();
  void cmdNewGame_Click();
  void cmdAbout_Click();
  void cmdExit_Click();

 private:
  const toolkit::FormDef& Definition() const override { return WindowDefinition(); }

  void SetThisTurnCaption(const std::string& text) override;
  void SetYourTokensCaption(const std::string& text) override;
  void SetPullVisible(bool visible) override;
  void SetNewGameVisible(bool visible) override;
  void ShowSymbol(std::int16_t reel, std::int16_t symbol) override;
  void ClearReels() override;
  // Tells a screen reader the result of the pull that just ended.
  void AnnounceTurn();

  game::RandomSource& random_;
  ProgramIdentity identity_;
  game::GameState state_;
  std::unique_ptr<frmAbout> about_;
  // The two lines and the button that the game last set, for the announcement of a pull.
  std::string thisTurn_;
  std::string yourTokens_;
  bool newGameOffered_ = false;
};

// What a screen reader says after a pull: the win line when there is one, the balance line,
// and at the end of a game that New Game is offered.
std::string TurnAnnouncement(const std::string& thisTurn, const std::string& yourTokens,
                             bool gameOver);

}  // namespace ui
