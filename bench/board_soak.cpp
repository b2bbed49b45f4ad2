// The board soak at full size: every shipped level, many seeds, many swipes. A failure names the
// level and seed and prints a scenario file that replays it.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/BoardSoak.h"

namespace {

using namespace m3;

void SoakEveryLevel(benchmark::State& state) {
  WorldLoad load = LoadWorldFile(StarterWorldPath(), PieceMakerFor(LevelAuthoring{}));
  if (!load.world) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  const auto seeds = static_cast<std::uint64_t>(state.range(0));
  std::int64_t swipes = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (int level = 0; level < static_cast<int>(load.world->levels.size()); ++level) {
      for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        SoakOptions options;
        options.world = load.world;
        options.levelIndex = level;
        options.seed = 1000 + seed;
        options.swipes = 200;
        const SoakResult result = SoakLevel(options);
        swipes += result.accepted;
        frames += result.frames;
        if (!result.ok) {
          std::cerr << "level " << level + 1 << ", seed " << options.seed << ": " << result.failure
                    << "\n"
                    << result.replay << "\n";
          state.SkipWithError("a board invariant broke");
          return;
        }
      }
    }
  }
  state.counters["swipes"] = static_cast<double>(swipes);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(SoakEveryLevel)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
