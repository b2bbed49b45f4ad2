// The board soak at full size: every shipped level, many seeds, many swipes, through the same
// plan runner as `match3 soak`. A failure names the level and seed and prints a scenario file
// that replays it.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/SoakRunner.h"

namespace {

using namespace m3;

void SoakEveryLevel(benchmark::State& state) {
  WorldLoad load = LoadWorldFile(StarterWorldPath(), PieceMakerFor(LevelAuthoring{}));
  if (!load.world) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  SoakPlan plan;
  plan.world = load.world;
  plan.worldFile = StarterWorldPath().string();
  plan.lastLevel = static_cast<int>(load.world->levels.size()) - 1;
  plan.firstSeed = 1001;
  plan.seeds = static_cast<int>(state.range(0));
  plan.swipes = 200;
  SoakTotals totals;
  for (auto _ : state) totals = RunSoakPlan(plan);
  for (const SoakBreak& broken : totals.breaks) {
    std::cerr << "level " << broken.levelIndex + 1 << ", seed " << broken.seed << ": "
              << broken.failure << "\n"
              << broken.replay << "\n";
  }
  if (!totals.breaks.empty()) state.SkipWithError("a board invariant broke");
  if (totals.unfreeable > 0) state.SkipWithError("a level keeps shuffling: no deal frees it");
  state.counters["swipes"] = static_cast<double>(totals.accepted);
  state.counters["frames"] = static_cast<double>(totals.frames);
}
BENCHMARK(SoakEveryLevel)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
