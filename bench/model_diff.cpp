// The play model against the frame engine at full size, run by hand: many random levels (moves
// and seconds, holes, every obstacle) and the test world, many seeds, long plays. Every
// difference is printed with the turn, the swap and the board before and after it.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/ModelDiff.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace m3;

void Report(benchmark::State& state, const ModelDiffReport& report) {
  for (const std::string& mismatch : report.mismatches) std::cout << mismatch << "\n";
  state.counters["plays"] = static_cast<double>(report.plays);
  state.counters["turns"] = static_cast<double>(report.turns);
  state.counters["kept"] = static_cast<double>(report.keptSwaps);
  state.counters["shuffles"] = static_cast<double>(report.shuffles);
  state.counters["frames"] = static_cast<double>(report.frames);
  state.counters["mismatches"] = static_cast<double>(report.mismatches.size());
  if (!report.mismatches.empty()) state.SkipWithError("the model and the frames differ");
}

void RandomLevels(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = R"({"levels": [)";
    for (int i = 0; i < 1000; ++i) text += (i > 0 ? ", " : "") + RandomLevelJson(1000 + i);
    text += "]}";
    WorldLoad load = ParseWorld(text, "random.json", PieceMakerFor(LevelAuthoring{}));
    if (!load.world) {
      state.SkipWithError(load.error.c_str());
      return;
    }
    ModelDiffOptions options{load.world, 1, 4, 60, 77};
    options.fromStart = true;
    Report(state, CompareModelWithFrames(options));
  }
}
BENCHMARK(RandomLevels)->Unit(benchmark::kSecond)->Iterations(1);

void TestWorld(benchmark::State& state) {
  for (auto _ : state) {
    WorldLoad load =
        LoadWorldFile(std::filesystem::path(MATCH3_SOURCE_DIR) / testing::kTwelveLevelWorldFile,
                      PieceMakerFor(LevelAuthoring{}));
    if (!load.world) {
      state.SkipWithError(load.error.c_str());
      return;
    }
    Report(state, CompareModelWithFrames({load.world, 100, 100, 60, 78}));
  }
}
BENCHMARK(TestWorld)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
