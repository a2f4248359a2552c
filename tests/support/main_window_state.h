#pragma once

#include "game/game_state.h"
#include "ui/frmSlots.h"

namespace ui::testing {
namespace {

// The game state that the main window keeps to itself, for tests that start from a balance
// the game would take long to reach, or read it. The window opens no door for tests: an
// explicit instantiation may name a private member, and this one hands out that member's
// address. Everything here is local to each test file, so each may instantiate it once.
using StateMember = game::GameState frmSlots::*;

template <StateMember member>
struct StateAccess {
  friend StateMember PrivateState() { return member; }
};
StateMember PrivateState();
template struct StateAccess<&frmSlots::state_>;

inline game::GameState& StateOf(frmSlots& window) {
  return window.*PrivateState();
}

}  // namespace
}  // namespace ui::testing
