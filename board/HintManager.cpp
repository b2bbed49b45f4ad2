/*
 * Counts down while no hint is showing, then searches the board for swaps that make a line and
 * places a hint object on one randomly chosen piece. Two searches fill the same list: a quick one
 * over a compact copy of the cells, and trial swaps on the board when that copy does not fit. Both
 * leave their total in `checkPossibleMoves`, so every search, including one made for a hint,
 * overwrites the previous count.
 */
#include "board/HintManager.h"

#include <string>

#include "board/Board.h"
#include "board/Dot.h"
#include "board/SearchCells.h"
#include "platform/Runtime.h"

namespace m3 {

void HintManager::Start() { hintDelaySeconds = hintDelay; }

void HintManager::Update() {
  hintDelaySeconds -= runtime().deltaTime();
  // If no piece can be hinted, the delay still restarts, so the full search is not repeated every
  // frame.
  if (hintDelaySeconds <= 0.0f && !currentHint) {
    MarkHint();
    hintDelaySeconds = hintDelay;
  }
}

bool HintManager::Movable(const Board& b, int column, int row) const {
  return !b.lockTiles(column, row) && !b.concreteTiles(column, row) && !b.slimeTiles(column, row) &&
         !b.blankSpaces(column, row);
}

// The bitboard search lists the swaps; the count and its log lines follow the cell order of the
// trial-swap search below, one pair of lines per piece that could be swapped.
std::vector<Dot*> HintManager::FindAllMatches() {
  Board* b = board.get();
  if (b == nullptr) return Search([](int, int, int, int) { return false; });
  const SearchCells cells(*b);
  if (!cells.fits) return FindAllMatchesByTrialSwaps();
  // Cleared before the state test, so outside `move` a positive count drops to 0 and nothing is
  // logged.
  if (checkPossibleMoves > 0) checkPossibleMoves = 0;
  std::vector<Dot*> found;
  if (b->currentState != GameState::move) return found;
  const std::vector<MoveSearch::Swap> swaps = cells.Search().LineMakingSwaps();
  std::size_t next = 0;
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < b->height; ++row) {
      Dot* piece = b->PieceAt(column, row);
      if (piece == nullptr || !Movable(*b, column, row)) continue;
      // `next` only moves forward, so the swaps must come in this loop's order, column then row;
      // an entry for a skipped cell would block all later ones. Two swaps for one piece add it
      // twice.
      for (; next < swaps.size() && swaps[next].column == column && swaps[next].row == row;
           ++next) {
        found.push_back(piece);
        ++checkPossibleMoves;
      }
      runtime().log().Info("Possible Moves:");
      runtime().log().Info(std::to_string(checkPossibleMoves));
    }
  }
  return found;
}

std::vector<Dot*> HintManager::FindAllMatchesByTrialSwaps() {
  Board* b = board.get();
  // `b` may be null here, but Search returns before calling the lambda in that case.
  return Search([b](int c, int r, int dx, int dy) {
    return b->SwitchAndCheck(c, r, Vec2{static_cast<float>(dx), static_cast<float>(dy)});
  });
}

template <class SwapMakesLine>
std::vector<Dot*> HintManager::Search(const SwapMakesLine& swapMakesLine) {
  if (checkPossibleMoves > 0) checkPossibleMoves = 0;
  std::vector<Dot*> found;
  Board* b = board.get();
  if (b == nullptr) return found;
  struct Direction {
    int dx;
    int dy;
  };
  constexpr Direction kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < b->height; ++row) {
      Dot* piece = b->PieceAt(column, row);
      if (piece == nullptr || b->currentState != GameState::move || !Movable(*b, column, row)) {
        continue;
      }
      for (const Direction& d : kDirections) {
        const int c = column + d.dx;
        const int r = row + d.dy;
        // Must come first, since the swap and the grids need a cell inside the board.
        if (!b->allDots.Contains(c, r)) continue;
        if (!swapMakesLine(column, row, d.dx, d.dy) || !Movable(*b, c, r)) continue;
        found.push_back(piece);
        ++checkPossibleMoves;
      }
      runtime().log().Info("Possible Moves:");
      runtime().log().Info(std::to_string(checkPossibleMoves));
    }
  }
  return found;
}

Dot* HintManager::PickOneRandomly() {
  std::vector<Dot*> possible = FindAllMatches();
  if (possible.empty()) return nullptr;
  // Drawn per swap, not per piece: with entries A, A, B, piece A holds two of the three places.
  const int drawn =
      runtime().random().Range(0, static_cast<int>(possible.size()), "PickOneRandomly");
  return possible[static_cast<std::size_t>(drawn)];
}

void HintManager::MarkHint() {
  Dot* piece = PickOneRandomly();
  if (piece == nullptr) return;
  currentHint = runtime().Create(hintParticle, piece->object().position()).ref();
}

void HintManager::DestroyHint() {
  Object* shown = currentHint.get();
  // With no hint showing, the countdown is left running, so a press does not restart it.
  if (shown == nullptr) return;
  runtime().Destroy(*shown);
  currentHint = {};
  hintDelaySeconds = hintDelay;
}

}  // namespace m3
