// Whole levels played headless through the frame engine and through the board's play model, a
// bot taking the first swap the hint search lists each turn: plays a second and the cost of one
// frame in play.
#include <benchmark/benchmark.h>

#include "app/scenes/LevelTemplates.h"
#include "harness/BotTable.h"
#include "harness/ModelOfScene.h"
#include "harness/SimPlay.h"
#include "platform/Random.h"

namespace {

using namespace m3;

// A 9 x 9 level of five colours and 30 moves, its goal 60 red pieces.
std::shared_ptr<World> NineByNineLevel() {
  auto level = std::make_shared<Level>();
  level->width = 9;
  level->height = 9;
  for (const char* colour : {"Red", "Blue", "Green", "Yellow", "Purple"}) {
    level->dots.push_back(PieceTemplate(colour, 1.0f));
  }
  level->scoreGoals = {1000, 2000, 3000};
  level->endGameRequirements = {GameType::Moves, 30};
  level->levelGoals = {BlankGoal{60, 0, "", "Red"}};
  auto world = std::make_shared<World>();
  world->levels.push_back(level);
  return world;
}

void CountPlays(benchmark::State& state, std::int64_t frames, std::int64_t plays) {
  state.counters["plays/s"] =
      benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
  state.counters["frames/play"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(plays));
  state.counters["s/frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WholePlayThroughFrames(benchmark::State& state) {
  const std::shared_ptr<World> world = NineByNineLevel();
  std::uint64_t seed = 1;
  std::int64_t frames = 0;
  std::int64_t plays = 0;
  for (auto _ : state) {
    BotTable table({world, 0, seed++});
    const std::int64_t start = table.Frames();
    for (int turn = 0; turn < 60 && !table.Ended(); ++turn) {
      const auto swaps = table.LineMakingSwaps();
      if (swaps.empty()) break;
      table.Play({swaps[0].column, swaps[0].row, swaps[0].dx, swaps[0].dy});
    }
    frames += table.Frames() - start;
    ++plays;
  }
  CountPlays(state, frames, plays);
}
BENCHMARK(WholePlayThroughFrames)->Unit(benchmark::kMillisecond);

// The same plays on the play model, which deals and starts the level itself.
void WholePlayOnModel(benchmark::State& state) {
  const std::shared_ptr<World> world = NineByNineLevel();
  const PlaySettings settings = LevelPlaySettings(world, 0);
  std::uint64_t seed = 1;
  std::int64_t frames = 0;
  std::int64_t plays = 0;
  for (auto _ : state) {
    SeededRandom random(seed++);
    PlayModel model = PlayModel::StartLevel(*world->levels[0], settings,
                                            ModelAuthoring(LevelAuthoring{}), random);
    model.QueueIntroOk();
    model.Step(random);
    model.Advance(3600, PlayModel::Until::kHandBack, random);
    model.Advance(3600, PlayModel::Until::kSettled, random);
    const std::int64_t start = model.frame();
    for (int turn = 0; turn < 60 && !model.Ended(); ++turn) {
      const auto swaps = model.LineMakingSwaps();
      if (swaps.empty()) break;
      model.PlayTurn(swaps[0].column, swaps[0].row, swaps[0].dx, swaps[0].dy, 0.0, random);
    }
    frames += model.frame() - start;
    ++plays;
  }
  CountPlays(state, frames, plays);
}
BENCHMARK(WholePlayOnModel)->Unit(benchmark::kMicrosecond);

}  // namespace
