#pragma once

#include <cstdint>
#include <string>

namespace game {

// All that a game may do to its window. The main window implements it; tests record it.
class GameView {
 public:
  virtual ~GameView() = default;
  virtual void SetThisTurnCaption(const std::string& text) = 0;
  virtual void SetYourTokensCaption(const std::string& text) = 0;
  virtual void SetPullVisible(bool visible) = 0;
  virtual void SetNewGameVisible(bool visible) = 0;
  // Makes reel 1..4 show the picture of symbol 1..4; another symbol leaves the reel as it is.
  virtual void ShowSymbol(std::int16_t reel, std::int16_t symbol) = 0;
  // Empties reels 1 to 4, in that order.
  virtual void ClearReels() = 0;
};

}  // namespace game
