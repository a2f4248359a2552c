/*
 * A GameView that keeps the last caption, button visibility and reel symbols it was given. It also
 * appends one text entry per call to log, so a test can check both the final screen and the exact
 * order of the effects.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_view.h"

namespace game::testing {

// Keeps what a window would show and a log of every effect, in order.
class RecordingView final : public GameView {
 public:
  void SetThisTurnCaption(const std::string& text) override {
    thisTurn = text;
    log.push_back("thisTurn=" + text);
  }
  void SetYourTokensCaption(const std::string& text) override {
    yourTokens = text;
    log.push_back("yourTokens=" + text);
  }
  void SetPullVisible(bool visible) override {
    pullVisible = visible;
    log.push_back(visible ? "show Pull" : "hide Pull");
  }
  void SetNewGameVisible(bool visible) override {
    newGameVisible = visible;
    log.push_back(visible ? "show NewGame" : "hide NewGame");
  }
  void ShowSymbol(std::int16_t reel, std::int16_t symbol) override {
    // Out-of-range reels or symbols leave reels untouched but are still logged, which keeps the
    // index inside the four slots.
    if (reel >= 1 && reel <= 4 && symbol >= 1 && symbol <= 4) reels[reel - 1] = symbol;
    log.push_back("reel" + std::to_string(reel) + "=" + std::to_string(symbol));
  }
  void ClearReels() override {
    reels = {};
    log.push_back("clear reels");
  }

  // Captions start as "(design)" and both buttons as shown, so a test can tell which of them a
  // call really changed.
  std::string thisTurn = "(design)";
  std::string yourTokens = "(design)";
  bool pullVisible = true;
  bool newGameVisible = true;
  std::array<std::int16_t, 4> reels{};  // 0: empty
  std::vector<std::string> log;
};

}  // namespace game::testing
