// The second half of every turn: collapse, refill, cascades, slime growth and the hand-back.
#include <algorithm>
#include <string>

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "board/SceneModel.h"
#include "platform/Runtime.h"

namespace m3 {

bool Board::IsFillable(int column, int row) const {
  return !blankSpaces(column, row) && !concreteTiles(column, row) && !slimeTiles(column, row);
}

Routine Board::DecreaseRowCo2() {
  ++pendingCollapses_;
  // The falls are a rule on the board's value; each piece takes its new row and leaves its cell.
  SceneModel& scene = ReadTurnScene();
  for (const Fall& fall : Collapse(scene.model)) {
    Dot* piece = PieceAt(fall.column, fall.fromRow);
    piece->row = fall.toRow;
    allDots(fall.column, fall.fromRow) = {};
  }
  co_await WaitSeconds(Seconds::FromFloat(refillDelay) * Seconds(5, 1));
  --pendingCollapses_;
  StartRoutine(FillBoardCo());
}

// The refill's draws are a rule on the board's value; each new piece is made above its cell.
void Board::RefillBoard() {
  SceneModel& scene = ReadTurnScene();
  std::vector<std::uint32_t> colours;
  for (const Template& from : dots) colours.push_back(from.tag.id() + 1);
  for (const auto& [cell, chosen] : Refill(scene.model, colours, runtime().random())) {
    const int column = cell / height;
    const int row = cell % height;
    // In float: an authored offset near the int limit must not overflow the sum.
    const Vec2 above{static_cast<float>(column),
                     static_cast<float>(row) + static_cast<float>(offSet)};
    CreatePiece(dots[static_cast<std::size_t>(chosen)], column, row, above, nullptr);
  }
}

bool Board::MatchesOnBoard() {
  if (FindMatches* finder = findMatches.get()) finder->FindAllMatches();
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      const Dot* piece = PieceAt(column, row);
      if (piece != nullptr && piece->isMatched) return true;
    }
  }
  return false;
}

bool Board::CascadeIfMatched() {
  if (!MatchesOnBoard()) return false;
  ++streakValue;
  DestroyMatches();
  runtime().log().Info("Checking to decrease the rows");
  return true;
}

void Board::EndFill(int fill) { std::erase(runningFillIds_, fill); }

// A hand-back waits for the newest end-of-turn routine, for every shuffle still to deal and for
// a collapse whose end-of-turn routine has not begun yet, so that no swipe acts on a board that
// is still settling or about to be rearranged.
bool Board::MayHandBack(int fill) const {
  const bool newerRunning = std::any_of(runningFillIds_.begin(), runningFillIds_.end(),
                                        [fill](int other) { return other > fill; });
  return !newerRunning && pendingShuffles_ == 0 && pendingCollapses_ == 0;
}

void Board::HandBack() {
  currentState = events.Paused() ? GameState::pause : GameState::move;
  events.stateShown();
  CheckPauseOrMove();
}

Routine Board::FillBoardCo() {
  const int fill = ++fillsStarted_;
  runningFillIds_.push_back(fill);
  handBackWithheld_ = false;  // this routine hands the board back itself
  const Seconds r = Seconds::FromFloat(refillDelay);

  events.stateShown();
  currentState = GameState::pause;
  RefillBoard();
  co_await WaitSeconds(r);

  currentState = GameState::pause;
  if (CascadeIfMatched()) {
    EndFill(fill);
    co_return;
  }
  ClearCurrentDot();
  CheckToMakeSlime();
  CheckPossibleMoves();
  co_await WaitSeconds(r);

  PossibleMovesOverTheLimit();
  runtime().log().Info("Done Refilling");
  if (CascadeIfMatched()) {
    EndFill(fill);
    co_return;
  }
  ClearCurrentDot();
  CheckAlertPanelActivate();
  runtime().system().ReclaimMemory();
  CheckPossibleMoves();
  co_await WaitSeconds(r);

  PossibleMovesOverTheLimit();
  if (currentState != GameState::pause && MayHandBack(fill)) {
    currentState = GameState::move;
    events.stateShown();
  }
  co_await WaitSeconds(r);

  streakValue = 1;
  makeSlime = true;
  if (HintManager* hints = hintManager.get()) hints->DestroyHint();
  if (CascadeIfMatched()) {
    EndFill(fill);
    co_return;
  }
  ClearCurrentDot();
  const bool mayHandBack = MayHandBack(fill);
  EndFill(fill);
  if (mayHandBack) {
    HandBack();
  } else {
    // The newest routine, or the last shuffle to deal, hands the board back instead.
    if (pendingShuffles_ > 0) handBackWithheld_ = true;
    CheckPauseOrMove();
  }
  co_await WaitSeconds(r);
}

void Board::ReleaseAfterShuffles() {
  if (!handBackWithheld_ || pendingShuffles_ > 0 || pendingCollapses_ > 0 ||
      !runningFillIds_.empty()) {
    return;
  }
  handBackWithheld_ = false;
  HandBack();
}

// ------------------------------------------------------------------ slime

void Board::CheckToMakeSlime() {
  if (!makeSlime) return;
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      if (slimeTiles(column, row)) {
        MakeNewSlime();
        return;
      }
    }
  }
}

void Board::MakeNewSlime() {
  // Where it grows is a rule on the board's value; the slime tile is made here.
  const SlimeGrowth growth = GrowSlime(SceneModel(*this).model, runtime().random());
  if (growth.cell >= 0) {
    const int targetColumn = growth.cell / height;
    const int targetRow = growth.cell % height;
    if (Dot* piece = PieceAt(targetColumn, targetRow)) runtime().Destroy(piece->object());
    Object& tile = runtime().Create(
        slimePiecePrefab, Vec2{static_cast<float>(targetColumn), static_cast<float>(targetRow)});
    BackgroundTile* part = tile.Get<BackgroundTile>();
    if (part == nullptr) part = &tile.Add<BackgroundTile>();
    part->board = RefTo(this);
    slimeTiles(targetColumn, targetRow) = part->RefTo(part);
  }
  for (const std::string& line : growth.log) runtime().log().Info(line);
}

Vec2 Board::CheckForAdjacent(int column, int row) const {
  const auto [dx, dy] = SlimeDirection(SceneModel(*this).model, column, row);
  return {static_cast<float>(dx), static_cast<float>(dy)};
}

}  // namespace m3
