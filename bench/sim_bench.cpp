// Whole plays a second, on one core, of each bot of `match3 sim` on one 9 x 9 level of 30 moves
// with its goals, at no thinking time: the speed the campaign's tuning runs at, through the
// frames and through the board's play model.
#include <benchmark/benchmark.h>

#include "app/scenes/LevelScene.h"
#include "bench/NineByNineLevel.h"
#include "board/WorldLoader.h"
#include "harness/SimPlay.h"

namespace {

using namespace m3;

using bench::kNineByNine;

void WholePlays(benchmark::State& state, const char* bot, SimEngine engine) {
  WorldLoad load = ParseWorld(kNineByNine, "nine-by-nine.json", PieceMakerFor(LevelAuthoring{}));
  if (!load.world) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  PlayOptions options;
  options.world = load.world;
  options.bot.name = bot;
  options.thinkSeconds = 0;
  options.engine = engine;
  if (engine == SimEngine::kModel) {
    options.modelSettings = std::make_shared<const PlaySettings>(LevelPlaySettings(load.world, 0));
  }
  std::int64_t wins = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    const PlayResult result = PlayOnce(options);
    wins += result.won ? 1 : 0;
    moves += result.moves;
    ++options.seed;
  }
  state.SetItemsProcessed(state.iterations());  // items per second: whole plays a second
  state.counters["wins"] = static_cast<double>(wins);
  state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK_CAPTURE(WholePlays, random, "random", SimEngine::kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholePlays, greedy, "greedy", SimEngine::kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholePlays, planner, "planner", SimEngine::kFrames)
    ->Unit(benchmark::kMillisecond);
// The same plays on the board's play model (`match3 sim --engine model`).
BENCHMARK_CAPTURE(WholePlays, randomOnModel, "random", SimEngine::kModel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholePlays, greedyOnModel, "greedy", SimEngine::kModel)
    ->Unit(benchmark::kMicrosecond);
// The same 100 plays (seeds 1 to 100) on every run: what an instruction count under a
// profiler compares from one change to the next.
BENCHMARK_CAPTURE(WholePlays, greedyOnModelSeeds1To100, "greedy", SimEngine::kModel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

}  // namespace
