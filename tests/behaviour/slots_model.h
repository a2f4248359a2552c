#pragma once

// What a player should see of the game and its windows, worked out apart from the program:
// the balance, the win line, the reels, which big button is offered, where the main window's
// focus is and which windows are open. The random-action test steps it beside the real
// windows and compares the two after every step.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace behaviour {

// The main window's buttons, in their focus order.
enum class Button { Pull, About, Exit, NewGame };
inline constexpr std::array<Button, 4> kFocusOrder{Button::Pull, Button::About, Button::Exit,
                                                   Button::NewGame};

inline const char* ControlOf(Button button) {
  switch (button) {
    case Button::Pull:
      return "cmdPull";
    case Button::About:
      return "cmdAbout";
    case Button::Exit:
      return "cmdExit";
    case Button::NewGame:
      return "cmdNewGame";
  }
  return "";
}

using Reels = std::array<int, 4>;  // symbols 1 to 4 of reels 1 to 4

// Four equal symbols pay 20, exactly three 10, anything else nothing.
inline int PayoutOf(const Reels& reels) {
  std::ptrdiff_t most = 0;
  for (const int symbol : reels) most = std::max(most, std::ranges::count(reels, symbol));
  return most == 4 ? 20 : most == 3 ? 10 : 0;
}

class SlotsModel {
 public:
  enum class End { None, Exit, LastWindowClosed };

  int tokens() const { return tokens_; }
  const std::string& winText() const { return winText_; }
  // Empty after a new game, until the next pull.
  const std::optional<Reels>& reels() const { return reels_; }
  // The main window's focus: where it is, or where it returns when the window is activated.
  Button focus() const { return focus_; }
  int newGames() const { return newGames_; }
  bool mainOpen() const { return mainOpen_; }
  bool minimised() const { return minimised_; }
  bool aboutOpen() const { return aboutOpen_; }
  End end() const { return end_; }

  bool Offered(Button button) const {
    if (button == Button::Pull) return pullShown_;
    if (button == Button::NewGame) return newGameShown_;
    return true;
  }

  void Tab(bool forward) { focus_ = NextOffered(focus_, forward); }

  // A mouse click takes the focus before it presses the button.
  void Click(Button button, const Reels& pulled) {
    focus_ = button;
    Press(button, pulled);
  }

  // The button is pressed; `pulled` is what the reels draw if it is Pull.
  void Press(Button button, const Reels& pulled) {
    switch (button) {
      case Button::Pull: {
        tokens_ -= 5;
        reels_ = pulled;
        const int payout = PayoutOf(pulled);
        tokens_ += payout;
        winText_ = payout == 0 ? "" : "You won " + std::to_string(payout) + " tokens!";
        if (tokens_ == 0) Swap(Button::Pull, Button::NewGame);
        break;
      }
      case Button::NewGame:
        ++newGames_;
        tokens_ = 50;
        winText_.clear();
        reels_.reset();
        Swap(Button::NewGame, Button::Pull);
        break;
      case Button::About:
        aboutOpen_ = true;
        break;
      case Button::Exit:
        end_ = End::Exit;
        break;
    }
  }

  void Minimise(bool minimised) { minimised_ = minimised; }

  void CloseMain() {
    mainOpen_ = false;
    if (!aboutOpen_) end_ = End::LastWindowClosed;
  }

  void CloseAbout() {
    aboutOpen_ = false;
    if (!mainOpen_) end_ = End::LastWindowClosed;
  }

 private:
  // The two big buttons share one place: the one that comes up takes the focus that the one
  // going had, so that Space plays on.
  void Swap(Button going, Button coming) {
    (going == Button::Pull ? pullShown_ : newGameShown_) = false;
    (coming == Button::Pull ? pullShown_ : newGameShown_) = true;
    if (focus_ == going) focus_ = coming;
  }

  Button NextOffered(Button from, bool forward) const {
    const auto at =
        static_cast<std::size_t>(std::ranges::find(kFocusOrder, from) - kFocusOrder.begin());
    for (std::size_t step = 1; step <= kFocusOrder.size(); ++step) {
      const std::size_t next =
          (forward ? at + step : at + kFocusOrder.size() - step) % kFocusOrder.size();
      if (Offered(kFocusOrder[next])) return kFocusOrder[next];
    }
    return from;
  }

  int tokens_ = 50;
  std::string winText_;
  std::optional<Reels> reels_;
  bool pullShown_ = true;
  bool newGameShown_ = false;
  Button focus_ = Button::Pull;
  int newGames_ = 1;  // the main window's load starts the first
  bool mainOpen_ = true;
  bool minimised_ = false;
  bool aboutOpen_ = false;
  End end_ = End::None;
};

}  // namespace behaviour
