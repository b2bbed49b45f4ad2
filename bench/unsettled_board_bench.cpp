// Wall time per game minute of boards that never settle: a 9 x 9 level of two colours (it keeps
// shuffling) and of one colour (it cascades for ever). Minute N is timed after N - 1 minutes of
// play; the figures must stay flat as N grows, for a window would freeze if they climbed.
#include <benchmark/benchmark.h>

#include "app/scenes/LevelTemplates.h"
#include "board/Board.h"
#include "harness/LevelSession.h"

namespace {

using namespace m3;

constexpr int kFramesAMinute = 60 * 60;

std::unique_ptr<LevelSession> Started(std::vector<const char*> colours, std::uint64_t seed) {
  auto level = std::make_shared<Level>();
  level->width = 9;
  level->height = 9;
  for (const char* colour : colours) level->dots.push_back(PieceTemplate(colour, 1.0f));
  level->scoreGoals = {1000, 2000, 3000};
  level->endGameRequirements = {GameType::Moves, 30};
  level->levelGoals = {BlankGoal{1000000, 0, "", colours.front()}};
  SessionOptions options;
  options.scene.world = std::make_shared<World>();
  options.scene.world->levels.push_back(level);
  options.random = std::make_unique<SeededRandom>(seed);
  auto session = std::make_unique<LevelSession>(std::move(options));
  session->QueueOk();
  session->Step();
  return session;
}

void GameMinute(benchmark::State& state, std::vector<const char*> colours) {
  const int minute = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Seed 29 once piled up shuffles until each minute took longer than the one before.
    auto session = Started(colours, 29);
    session->Step((minute - 1) * kFramesAMinute);
    state.ResumeTiming();
    session->Step(kFramesAMinute);
    benchmark::DoNotOptimize(session->board()->pendingShuffles());
  }
}

void TwoColourGameMinute(benchmark::State& state) { GameMinute(state, {"Red", "Blue"}); }
void OneColourGameMinute(benchmark::State& state) { GameMinute(state, {"Red"}); }

BENCHMARK(TwoColourGameMinute)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(OneColourGameMinute)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
