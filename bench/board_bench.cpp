// The hint search, the deadlock test, the board's rules on their own and one simulated second of
// a 9 x 9 level.
#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "board/BoardModel.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "board/SearchCells.h"
#include "harness/LevelSession.h"

namespace {

using namespace m3;

// A 9 x 9 board of five colours, dealt and settled in `move`.
std::unique_ptr<LevelSession> NineByNine(std::uint64_t seed = 3, int colours = 5) {
  auto level = std::make_shared<Level>();
  level->width = 9;
  level->height = 9;
  const char* names[] = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange", "White"};
  for (int i = 0; i < colours; ++i) level->dots.push_back(PieceTemplate(names[i], 1.0f));
  level->scoreGoals = {1000, 2000, 3000};
  level->endGameRequirements = {GameType::Moves, 1000000};
  level->levelGoals = {BlankGoal{1000000, 0, "", "Red"}};
  SessionOptions options;
  options.scene.world = std::make_shared<World>();
  options.scene.world->levels.push_back(level);
  options.random = std::make_unique<SeededRandom>(seed);
  options.startMove = true;
  auto session = std::make_unique<LevelSession>(std::move(options));
  session->Step();
  return session;
}

// A board on which no swap makes a line: the deadlock test must try every swap.
void MakeDeadlocked(Board& board) {
  const char* pattern[] = {"Red", "Blue", "Green", "Yellow", "Purple"};
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      if (Dot* piece = board.PieceAt(c, r)) piece->object().SetTag(Tag(pattern[(c + 2 * r) % 5]));
    }
  }
}

void HintSearchTrialSwaps(benchmark::State& state) {
  auto session = NineByNine();
  HintManager& hints = *session->runtime().Find<HintManager>();
  for (auto _ : state) benchmark::DoNotOptimize(hints.FindAllMatchesByTrialSwaps());
  session->runtime().log().Clear();
}
BENCHMARK(HintSearchTrialSwaps);

void HintSearch(benchmark::State& state) {
  auto session = NineByNine();
  HintManager& hints = *session->runtime().Find<HintManager>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hints.FindAllMatches());
    if (session->runtime().log().lines().size() > 100000) session->runtime().log().Clear();
  }
}
BENCHMARK(HintSearch);

void IsDeadlockedTrialSwaps(benchmark::State& state) {
  auto session = NineByNine();
  Board& board = *session->board();
  if (state.range(0) != 0) MakeDeadlocked(board);
  for (auto _ : state) benchmark::DoNotOptimize(board.IsDeadlockedByTrialSwaps());
}
BENCHMARK(IsDeadlockedTrialSwaps)->Arg(0)->Arg(1);

void IsDeadlocked(benchmark::State& state) {
  auto session = NineByNine();
  Board& board = *session->board();
  if (state.range(0) != 0) MakeDeadlocked(board);
  for (auto _ : state) benchmark::DoNotOptimize(board.IsDeadlocked());
}
BENCHMARK(IsDeadlocked)->Arg(0)->Arg(1);

// The move search itself on a dealt 9 x 9 board of seven colours, from its colour grid: the
// bitboards built, every swap answered, the hint search's count taken.
void MoveSearchCount(benchmark::State& state) {
  auto session = NineByNine(3, 7);
  const SearchCells cells(*session->board());
  for (auto _ : state) {
    const MoveSearch search(cells.width, cells.height, cells.colours, cells.movable);
    benchmark::DoNotOptimize(search.CountLineMakingSwaps());
  }
}
BENCHMARK(MoveSearchCount);

// The same with the swaps listed in hint order.
void MoveSearchList(benchmark::State& state) {
  auto session = NineByNine(3, 7);
  const SearchCells cells(*session->board());
  for (auto _ : state) {
    const MoveSearch search(cells.width, cells.height, cells.colours, cells.movable);
    benchmark::DoNotOptimize(search.LineMakingSwaps());
  }
}
BENCHMARK(MoveSearchList);

// A 9 x 9 board of seven colours dealt as setup deals it: no line stands.
BoardModel DealtModel() {
  BoardModel board(9, 9);
  std::vector<std::uint32_t> colours;
  for (std::uint32_t colour = 1; colour <= 7; ++colour) colours.push_back(colour);
  SeededRandom random(3);
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < board.height; ++row) {
      const int chosen = DrawColour(board, column, row, colours, random, "SetUp");
      board.colours[static_cast<std::size_t>(board.Cell(column, row))] =
          colours[static_cast<std::size_t>(chosen)];
    }
  }
  return board;
}

// The look for lines: on a settled board (what most looks meet), and with one line of three.
void ScanForLinesOnAModel(benchmark::State& state) {
  BoardModel board = DealtModel();
  if (state.range(0) == 1) {
    for (int column = 3; column < 6; ++column) {
      board.colours[static_cast<std::size_t>(board.Cell(column, 4))] = 8;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(ScanForLines(board));
}
BENCHMARK(ScanForLinesOnAModel)->Arg(0)->Arg(1);

// The shuffle's deal of the board's 81 pieces back onto it.
void DealShuffleOnAModel(benchmark::State& state) {
  const BoardModel board = DealtModel();
  const std::vector<std::uint32_t> deck = board.colours;
  SeededRandom random(5);
  std::vector<int> placed;
  for (auto _ : state) {
    DealShuffle(board, deck, random, placed);
    benchmark::DoNotOptimize(placed.data());
  }
}
BENCHMARK(DealShuffleOnAModel);

// A clearing of three in a row, the collapse above it and the refill, on a copy of the board.
void ClearCollapseRefillOnAModel(benchmark::State& state) {
  BoardModel settled = DealtModel();
  for (int column = 3; column < 6; ++column) {
    settled.matched[static_cast<std::size_t>(settled.Cell(column, 2))] = 1;
  }
  const std::vector<std::uint32_t> colours = {1, 2, 3, 4, 5, 6, 7};
  SeededRandom random(7);
  for (auto _ : state) {
    BoardModel board = settled;
    benchmark::DoNotOptimize(ClearMarked(board));
    benchmark::DoNotOptimize(Collapse(board));
    benchmark::DoNotOptimize(Refill(board, colours, random));
  }
}
BENCHMARK(ClearCollapseRefillOnAModel);

// 60 frames at 1/60 s of a board waiting for the player (the hint countdown running).
void SimulatedSecondIdle(benchmark::State& state) {
  auto session = NineByNine();
  for (auto _ : state) {
    session->Step(60);
    if (session->runtime().log().lines().size() > 100000) session->runtime().log().Clear();
  }
}
BENCHMARK(SimulatedSecondIdle)->Unit(benchmark::kMicrosecond);

// The first second after a clearing of three rows: collapse, refill, cascades.
void SimulatedSecondMidCascade(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto session = NineByNine(static_cast<std::uint64_t>(state.iterations()) + 1);
    Board& board = *session->board();
    for (int c = 0; c < board.width; ++c) {
      for (int r = 3; r < 6; ++r) {
        if (Dot* piece = board.PieceAt(c, r)) piece->isMatched = true;
      }
    }
    state.ResumeTiming();
    board.DestroyMatches();
    session->Step(60);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SimulatedSecondMidCascade)->Unit(benchmark::kMicrosecond);

}  // namespace
