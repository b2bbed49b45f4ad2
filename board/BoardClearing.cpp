// Clearing what the match finder marked, and making bombs on the swap pair.
#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/BoardModel.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/SceneModel.h"
#include "platform/Runtime.h"
#include "platform/Saturating.h"

namespace m3 {

// Bombs are made first because making one unmarks its piece, and ClearMarked takes only marked
// pieces. ClearMarked works out the whole list on the model before the first real piece goes.
void Board::DestroyMatches() {
  FindMatches* finder = findMatches.get();
  if (finder != nullptr && finder->currentMatches.size() >= 4) CheckToMakeBombs();
  if (finder != nullptr) finder->currentMatches.clear();
  // What goes and what it hits is a rule on the board's value; each piece is then cleared here,
  // with its events, in that order.
  SceneModel& scene = ReadTurnScene();
  for (const ClearedPiece& cleared : ClearMarked(scene.model)) DestroyMatchesAt(cleared);
  runtime().log().Info("Checking to decrease the rows");
  StartRoutine(DecreaseRowCo2());
}

void Board::CheckToMakeBombs() {
  FindMatches* finder = findMatches.get();
  if (finder == nullptr || finder->currentMatches.size() < 4) return;
  // A reference to the board's own matchType, so ChooseBombPiece reads the colour found here. Type
  // 0 falls through and makes no bomb.
  MatchType& shape = ColumnOrRow();
  if (shape.type == 3) {
    finder->CheckBombs(shape);
  } else if (shape.type == 2) {
    if (Dot* chosen = ChooseBombPiece(false)) {
      // Unmarked, the piece stays on the board as the bomb while the rest of its group clears.
      chosen->isMatched = false;
      chosen->MakeAdjacentBomb();
    }
  } else if (shape.type == 1) {
    if (Dot* chosen = ChooseBombPiece(true)) {
      chosen->isMatched = false;
      chosen->MakeColorBomb();
    }
  }
}

// The bomb always goes on the swiped piece or its partner, never on another piece of the group.
Dot* Board::ChooseBombPiece(bool needsLiveCurrent) const {
  const Tag color(matchType.color);
  Dot* current = currentDot.get();
  if (current != nullptr && current->isMatched && current->object().tag() == color) {
    return current;
  }
  Dot* partner = currentPartner();
  if (partner == nullptr || !partner->isMatched || !(partner->object().tag() == color)) {
    return nullptr;
  }
  // The partner can stand in after the swiped piece is gone, because hasCurrentDot stays true. A
  // caller that needs a live current piece gets nullptr instead.
  const bool currentKnown = needsLiveCurrent ? current != nullptr : hasCurrentDot();
  return currentKnown ? partner : nullptr;
}

// The first listed piece with a shape decides, counting the others of its colour in its row and
// column: four in either give type 1, two in both type 2, three in either type 3. A piece at (2,3)
// with (1,3), (3,3), (2,4) and (2,5) counts two and two, so type 2.
MatchType& Board::ColumnOrRow() {
  matchType.type = 0;
  matchType.color = "";
  const FindMatches* finder = findMatches.get();
  if (finder == nullptr) return matchType;
  // The shape is a rule on the listed pieces' colours and places.
  std::vector<const Dot*> live;
  std::vector<ListedPiece> listed;
  for (const Ref<Dot>& entry : finder->currentMatches) {
    const Dot* p = entry.get();
    if (p == nullptr) continue;
    live.push_back(p);
    // Both vectors grow together, so shape.index also finds the piece in live. The added 1 keeps 0
    // free for no piece.
    listed.push_back({p->object().tag().id() + 1, p->column, p->row});
  }
  const MatchShape shape = ShapeOfMatches(listed);
  if (shape.type != 0) {
    matchType.type = shape.type;
    matchType.color = live[static_cast<std::size_t>(shape.index)]->object().tag().str();
  }
  return matchType;
}

void Board::HitTile(Grid<TileRef>& grid, int column, int row) {
  BackgroundTile* tile = grid(column, row).get();
  if (tile == nullptr) return;
  tile->TakeDamage(1);
  // Emptying the cell at once makes later hits on it return early.
  if (tile->hitPoints <= 0) grid(column, row) = {};
}

void Board::DestroyMatchesAt(const ClearedPiece& cleared) {
  // Cells run up each column in turn: with height 9, cell 29 is column 3, row 2.
  const int column = cleared.cell / height;
  const int row = cleared.cell % height;
  Dot* piece = PieceAt(column, row);
  for (const ObstacleHit& hit : cleared.hits) {
    const int c = hit.cell / height;
    const int r = hit.cell % height;
    switch (hit.kind) {
      case ObstacleKind::Breakable:
        HitTile(breakableTiles, c, r);
        break;
      case ObstacleKind::Lock:
        HitTile(lockTiles, c, r);
        break;
      case ObstacleKind::Concrete:
        HitTile(concreteTiles, c, r);
        break;
      case ObstacleKind::Slime:
        HitTile(slimeTiles, c, r);
        // One hit is enough, even if the slime survives it.
        makeSlime = false;
        break;
    }
  }
  events.pieceCleared(piece->object().tag().str());
  events.clearingSound();
  if (!destroyEffect.empty()) {
    Object& effect = runtime().Create(destroyEffect, piece->object().position());
    runtime().Destroy(effect, 0.5f);
  }
  runtime().Destroy(piece->object());
  // Points are scored per piece: 20 at a streak of 3 reports 60.
  events.pointsScored(SaturatingMultiply(basePieceValue, streakValue));
  allDots(column, row) = {};
}

// Only concrete is hit; pieces and other obstacles in the row are left alone.
void Board::BombRow(int row) {
  for (int column = 0; column < width; ++column) HitTile(concreteTiles, column, row);
}

void Board::BombColumn(int column) {
  for (int row = 0; row < height; ++row) HitTile(concreteTiles, column, row);
}

}  // namespace m3
