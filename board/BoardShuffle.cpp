// Trial swaps, the deadlock tests and the shuffle.
#include <algorithm>

#include "board/Board.h"
#include "board/Dot.h"
#include "board/HintManager.h"
#include "board/SceneModel.h"
#include "board/SearchCells.h"
#include "platform/Runtime.h"

namespace m3 {

void Board::SwitchPieces(int column, int row, Vec2 direction) {
  const int targetColumn = column + static_cast<int>(direction.x);
  const int targetRow = row + static_cast<int>(direction.y);
  if (!allDots.Contains(targetColumn, targetRow) || !allDots(targetColumn, targetRow)) return;
  std::swap(allDots(column, row), allDots(targetColumn, targetRow));
}

bool Board::CheckForMatches() const {
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      const Dot* piece = PieceAt(column, row);
      if (piece == nullptr) continue;
      const Tag tag = piece->object().tag();
      auto same = [&](int c, int r) {
        const Dot* other = PieceAt(c, r);
        return other != nullptr && other->object().tag() == tag;
      };
      if (column < width - 2 && same(column + 1, row) && same(column + 2, row)) return true;
      if (row < height - 2 && same(column, row + 1) && same(column, row + 2)) return true;
    }
  }
  return false;
}

bool Board::SwitchAndCheck(int column, int row, Vec2 direction) {
  SwitchPieces(column, row, direction);
  const bool lines = CheckForMatches();
  SwitchPieces(column, row, direction);
  return lines;
}

bool Board::IsDeadlocked() { return TestDeadlock().deadlocked; }

Board::DeadlockTest Board::TestDeadlock() {
  const SearchCells cells(*this);
  if (cells.fits) return {cells.Search().Deadlocked(), true};
  return {IsDeadlockedByTrialSwaps(), false};
}

bool Board::IsDeadlockedByTrialSwaps() {
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      if (PieceAt(column, row) == nullptr || lockTiles(column, row)) continue;
      if (column < width - 1 && !lockTiles(column + 1, row) &&
          SwitchAndCheck(column, row, Vec2{1.0f, 0.0f})) {
        return false;
      }
      if (row < height - 1 && !lockTiles(column, row + 1) &&
          SwitchAndCheck(column, row, Vec2{0.0f, 1.0f})) {
        return false;
      }
    }
  }
  return true;
}

void Board::StartShuffle() {
  currentState = GameState::pause;
  if (HintManager* hints = hintManager.get()) hints->DestroyHint();
  // The two tests of one turn may each start a shuffle, the second dealing over the first. More
  // would only deal over those again, and on a board that keeps failing the tests (a shuffle
  // restarts itself while the board stays deadlocked) they would pile up without end.
  if (pendingShuffles_ >= kMostPendingShuffles) return;
  StartRoutine(ShuffleBoard());
}

void Board::CheckPossibleMoves() {
  const HintManager* hints = hintManager.get();
  lastDeadlockTest_ = TestDeadlock();
  if (lastDeadlockTest_.deadlocked || (hints != nullptr && hints->checkPossibleMoves <= 4)) {
    StartShuffle();
    runtime().log().Info("IsDeadLocked");
  }
}

void Board::PossibleMovesOverTheLimit() {
  const HintManager* hints = hintManager.get();
  if (hints != nullptr && hints->checkPossibleMoves > 40) {
    StartShuffle();
    runtime().log().Info("Possible moves over the limit");
  }
}

Routine Board::ShuffleBoard() {
  ++pendingShuffles_;
  co_await WaitSeconds(0.2f);
  const auto cells = static_cast<std::size_t>(std::max(0, width) * std::max(0, height));
  std::vector<PieceRef> collected;
  collected.reserve(cells);
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      if (Dot* piece = PieceAt(column, row)) collected.push_back(piece->ref());
    }
  }
  co_await WaitSeconds(0.2f);

  // The board may have changed since the collection (a cascade of the turn that started this
  // shuffle): deal only live pieces, and every live piece of the grid, so that no piece ends in
  // two cells and none is left outside the grid.
  std::vector<PieceRef> deck;
  deck.reserve(cells);
  auto live = [](const PieceRef& p) {
    const Dot* piece = p.get();
    return piece != nullptr && !piece->object().destroyPending();
  };
  for (const PieceRef& p : collected) {
    if (live(p)) deck.push_back(p);
  }
  // Each piece in the deck carries this deal's number: "already dealt?" is one compare.
  const std::uint64_t deal = ++deals_;
  for (const PieceRef& p : deck) p->inDeal_ = deal;
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      const PieceRef& p = allDots(column, row);
      if (live(p) && p->inDeal_ != deal) {
        deck.push_back(p);
        p->inDeal_ = deal;
      }
    }
  }
  // The deal is a rule on the board's value; here it is carried out on the pieces.
  std::vector<std::uint32_t> colours;
  colours.reserve(deck.size());
  for (const PieceRef& p : deck) colours.push_back(p->object().tag().id() + 1);
  const SceneModel& scene = ReadTurnScene();
  const std::vector<int> dealt = DealShuffle(scene.model, colours, runtime().random());
  std::vector<bool> used(deck.size(), false);
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      // The board as just read (the deal changes nothing on it): its holes, concrete and slime.
      const int cell = scene.model.Cell(column, row);
      if (!scene.model.Fillable(cell)) continue;
      const int index = dealt[static_cast<std::size_t>(cell)];
      if (index < 0) {
        allDots(column, row) = {};
        continue;
      }
      Dot* piece = deck[static_cast<std::size_t>(index)].get();
      used[static_cast<std::size_t>(index)] = true;
      piece->column = column;
      piece->row = row;
      allDots(column, row) = piece->ref();
    }
  }
  for (std::size_t i = 0; i < deck.size(); ++i) {
    if (used[i]) continue;
    runtime().log().Warning("Shuffle: more pieces than free cells; one piece removed");
    runtime().Destroy(deck[i]->object());
  }

  if (IsDeadlocked()) {
    StartRoutine(ShuffleBoard());
    currentState = GameState::pause;
  }
  --pendingShuffles_;
  if (MatchesOnBoard()) {
    // A turn still under way clears the marked pieces at its own next matches test; a collapse
    // started here as well would run a second turn beside it, and turns would multiply.
    if (TurnUnderWay()) co_return;
    DestroyMatches();
    runtime().log().Info("Checking to decrease the rows");
    co_await WaitSeconds(0.1f);
    co_return;
  }
  ReleaseAfterShuffles();
}

}  // namespace m3
