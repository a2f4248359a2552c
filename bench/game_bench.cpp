// The game core on its own: one draw, one payout lookup, one whole pull.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "bench/scripted_pulls.h"
#include "game/game_state.h"
#include "game/game_view.h"
#include "game/reels.h"
#include "game/turns.h"

namespace {

void BM_DrawSymbol(benchmark::State& state) {
  game::ClockRandomSource random(20240601u);
  for (auto _ : state) benchmark::DoNotOptimize(game::DrawSymbol(random));
}
BENCHMARK(BM_DrawSymbol);

void BM_PayoutFor(benchmark::State& state) {
  // All 256 reel combinations in turn, so no branch pattern is learnt once and for all.
  std::array<std::array<game::Symbol, 4>, 256> combinations{};
  for (int i = 0; i < 256; ++i) {
    for (int reel = 0; reel < 4; ++reel) {
      combinations[i][reel] = static_cast<game::Symbol>(1 + ((i >> (2 * reel)) & 3));
    }
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& c = combinations[next];
    next = (next + 1) & 255;
    benchmark::DoNotOptimize(game::PayoutFor(c[0], c[1], c[2], c[3]));
  }
}
BENCHMARK(BM_PayoutFor);

// A window that ignores everything: what is left is the game's own work.
class NullView final : public game::GameView {
 public:
  void SetThisTurnCaption(const std::string& text) override { benchmark::DoNotOptimize(text); }
  void SetYourTokensCaption(const std::string& text) override { benchmark::DoNotOptimize(text); }
  void SetPullVisible(bool visible) override { benchmark::DoNotOptimize(visible); }
  void SetNewGameVisible(bool visible) override { benchmark::DoNotOptimize(visible); }
  void ShowSymbol(std::int16_t reel, std::int16_t symbol) override {
    benchmark::DoNotOptimize(reel);
    benchmark::DoNotOptimize(symbol);
  }
  void ClearReels() override {}
};

void BM_Pull(benchmark::State& state) {
  game::testing::ScriptedRandomSource random = bench::EndlessPulls();
  NullView view;
  game::GameState game;
  game::NewGame(game, random, view);
  for (auto _ : state) {
    game::Pull(game, random, view);
    benchmark::DoNotOptimize(game);
  }
  if (game.intTokens <= 0) state.SkipWithError("the scripted game ran out of tokens");
}
BENCHMARK(BM_Pull);

}  // namespace
