// The greedy bot's choice a turn, on the boards it meets in whole plays of one 9 x 9 level of 30
// moves with seven colours (the level of sim_bench), through the frames at no thinking time: as it
// chooses (each swap previewed on bitboards read once) and as it chose before (each swap played
// on a copy of the sketch, the swaps found by trial swaps). Items: choices a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/scenes/LevelScene.h"
#include "bench/NineByNineLevel.h"
#include "board/WorldLoader.h"
#include "flow/GoalManager.h"
#include "harness/BoardSketch.h"
#include "harness/Bots.h"
#include "harness/LevelPlayer.h"
#include "harness/LevelSession.h"
#include "harness/SimTurns.h"
#include "platform/Random.h"

namespace {

using namespace m3;

using bench::kNineByNine;

// The greedy bot, keeping a copy of every board it is shown.
class Recording final : public Bot {
 public:
  explicit Recording(std::vector<BoardSketch>& seen) : seen_(seen) {}
  std::optional<Swipe> Choose(const BoardSketch& board) override {
    seen_.push_back(board);
    return greedy_->Choose(board);
  }

 private:
  std::vector<BoardSketch>& seen_;
  std::unique_ptr<Bot> greedy_ = MakeBot({"greedy"});
};

// The boards of the greedy plays of seeds 1 to `plays`.
std::vector<BoardSketch> BoardsMet(int plays) {
  WorldLoad load = ParseWorld(kNineByNine, "nine-by-nine.json", PieceMakerFor(LevelAuthoring{}));
  std::vector<BoardSketch> seen;
  if (!load.world) return seen;
  for (int seed = 1; seed <= plays; ++seed) {
    SessionOptions session;
    // Each play its own copy of the level: the goal counts live in the level record.
    auto world = std::make_shared<World>();
    world->levels.push_back(std::make_shared<Level>(*load.world->At(0)));
    session.scene.world = world;
    session.random = std::make_unique<SeededRandom>(static_cast<std::uint64_t>(seed));
    LevelSession level(std::move(session));
    LevelPlayer player(level, 60.0);
    if (!player.Begin().empty()) continue;
    struct Frames {
      LevelPlayer& player;
      LevelSession& level;
      std::string Wait(double seconds) { return player.Wait(seconds); }
      LevelPlayer::Outcome Play(const Swipe& swipe) { return player.Play(swipe); }
      [[nodiscard]] bool Ended() const { return player.Ended(); }
      [[nodiscard]] int Score() const { return player.Score(); }
      BoardSketch Sketch() {
        return BoardSketch::Of(player.board(), level.runtime().Find<GoalManager>());
      }
    } table{player, level};
    PlayOptions options;
    options.thinkSeconds = 0;
    PlayResult result;
    Recording bot(seen);
    PlayTurns(table, bot, options, result);
  }
  return seen;
}

const std::vector<BoardSketch>& Boards() {
  static const std::vector<BoardSketch> boards = BoardsMet(20);
  return boards;
}

void GreedyChoice(benchmark::State& state) {
  const std::vector<BoardSketch>& boards = Boards();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GreedySwipe(boards[next]));
    next = (next + 1) % boards.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["boards"] = static_cast<double>(boards.size());
}
BENCHMARK(GreedyChoice);

// The same choice, each swap previewed on a copy of the sketch.
void GreedyChoiceByCopy(benchmark::State& state) {
  const std::vector<BoardSketch>& boards = Boards();
  std::size_t next = 0;
  for (auto _ : state) {
    const BoardSketch& board = boards[next];
    std::optional<Swipe> best;
    TurnEffect bestEffect{-1, -1};
    for (const Swipe& swap : board.SwapsByTrial()) {
      const TurnEffect effect = board.Preview(swap);
      if (effect.goalGain > bestEffect.goalGain ||
          (effect.goalGain == bestEffect.goalGain && effect.cleared > bestEffect.cleared)) {
        best = swap;
        bestEffect = effect;
      }
    }
    benchmark::DoNotOptimize(best);
    next = (next + 1) % boards.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GreedyChoiceByCopy);

}  // namespace
