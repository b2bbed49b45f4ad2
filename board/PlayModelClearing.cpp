// The play model's clearing: the looks for lines, bombs made, pieces cleared, obstacles hit.
#include <algorithm>

#include "board/PlayModel.h"
#include "board/PlayModelDetail.h"
#include "platform/Random.h"
#include "platform/Saturating.h"

namespace m3 {

// Bombs come first because they need the match list and must take their piece's mark off before
// the clearing reads it. The collapse comes last, and its first part runs at once, on the emptied
// cells.
void PlayModel::DestroyMatches(Random& random) {
  if (matches_.size() >= 4) MakeBombs();
  matches_.clear();
  Changed();
  ClearPieces(random);
  Start(Routine{Job::kCollapse}, random);
}

void PlayModel::MakeBombs() {
  std::vector<int> live;
  std::vector<ListedPiece> listed;
  for (int id : matches_) {
    // A listed piece may have left the board since the look. Skipping it in both vectors keeps
    // shape.index good for either.
    if (!Live(id)) continue;
    const Piece& p = pieces_[At(id)];
    live.push_back(id);
    listed.push_back({p.tag.id() + 1, p.column, p.row});
  }
  const MatchShape shape = ShapeOfMatches(listed);
  if (shape.type == 0) return;
  const Tag colour = pieces_[At(live[At(shape.index)])].tag;
  auto make = [this](int id, std::uint8_t kind) {
    Piece& p = pieces_[At(id)];
    PieceChanged(id);
    // Unmarked, the piece outlives this clearing. One that is a bomb already is spared too, but
    // keeps its kind.
    p.matched = false;
    if (p.bombs != 0) return;
    p.bombs = kind;
    if (kind == BoardModel::kColorBomb) p.tag = ColourBombTag();
  };
  // A line bomb needs a swiped piece in the match: the current one first, its partner only if that
  // fails.
  if (shape.type == 3) {
    if (!currentDotSet_ || !Live(currentDot_)) return;
    const Piece& current = pieces_[At(currentDot_)];
    int chosen = -1;
    if (current.matched && current.tag == colour) {
      chosen = currentDot_;
    } else {
      if (!Live(currentPartner_)) return;
      const Piece& partner = pieces_[At(currentPartner_)];
      if (partner.matched && partner.tag == colour) chosen = currentPartner_;
    }
    if (chosen < 0) return;
    // The current piece's angle decides even when the partner is chosen: 30 or 135 gives a row
    // bomb, 90 or exactly -45 a column bomb.
    const float a = current.swipeAngle;
    const bool inRow = (a > -45.0f && a <= 45.0f) || a >= 135.0f || a < -135.0f;
    make(chosen, inRow ? BoardModel::kRowBomb : BoardModel::kColumnBomb);
  } else if (shape.type == 2) {
    if (const int chosen = ChooseBombPiece(false, colour); chosen >= 0) {
      make(chosen, BoardModel::kAdjacentBomb);
    }
  } else if (shape.type == 1) {
    if (const int chosen = ChooseBombPiece(true, colour); chosen >= 0) {
      make(chosen, BoardModel::kColorBomb);
    }
  }
}

int PlayModel::ChooseBombPiece(bool needsLiveCurrent, Tag colour) const {
  const int current = Live(currentDot_) ? currentDot_ : -1;
  if (current >= 0 && pieces_[At(current)].matched && pieces_[At(current)].tag == colour) {
    return current;
  }
  const int partner = Live(currentPartner_) ? currentPartner_ : -1;
  if (partner < 0 || !pieces_[At(partner)].matched || !(pieces_[At(partner)].tag == colour)) {
    return -1;
  }
  // For a colour bomb the current piece must still be live; for an adjacent bomb it is enough that
  // one was set.
  const bool currentKnown = needsLiveCurrent ? current >= 0 : currentDotSet_;
  return currentKnown ? partner : -1;
}

void PlayModel::HitTile(ObstacleKind kind, int cell) {
  // A reference, so that the last hit can empty the slot itself.
  int& at = tileAt_[At(static_cast<int>(kind))][At(cell)];
  if (at < 0) return;
  Tile& tile = tiles_[At(at)];
  tile.hitPoints = SaturatingAdd(tile.hitPoints, -1);
  obstaclesChanged_ = true;
  searchObstaclesChanged_ = true;
  // Makes the next Update look at the tiles, where a worn-out one is counted towards its goal.
  tilesStirring_ = true;
  if (tile.hitPoints <= 0) at = -1;
}

void PlayModel::ClearPieces(Random& random) {
  BoardModel& board = RuleBoard();
  for (const ClearedPiece& cleared : ClearMarked(board)) {
    const int id = grid_[At(cleared.cell)];
    for (const ObstacleHit& hit : cleared.hits) {
      HitTile(hit.kind, hit.cell);
      if (hit.kind == ObstacleKind::Slime) makeSlime_ = false;
    }
    PieceCleared(pieces_[At(id)].tag);
    if (settings_.clearingSounds > 0) {
      // The result is unused, but the draw moves the random sequence on and shows in drawCount.
      random.Range(0, settings_.clearingSounds, "SoundManager.PlayRandomDestroyNoise");
    }
    // Only queued here: the piece's record stays until EndFrame, while its cell is emptied just
    // below.
    Destroy(id);
    AddScore(SaturatingMultiply(settings_.basePieceValue, streak_));
    SetCell(cleared.cell, -1);
  }
}

void PlayModel::Scan() {
  BoardModel& board = scratch_;
  FillBoard(board);
  const LineScan found = ScanForLines(board);
  for (int cell : found.met) {
    const int id = grid_[At(cell)];
    // The list outlasts a look, so a repeat would inflate the count that DestroyMatches tests
    // against four.
    if (std::find(matches_.begin(), matches_.end(), id) == matches_.end()) matches_.push_back(id);
    pieces_[At(id)].matched = true;
    ViewPiece(id);
  }
  // These are marked but not listed, so they play no part in the bomb's shape.
  for (int cell : found.marked) {
    pieces_[At(grid_[At(cell)])].matched = true;
    ViewPiece(grid_[At(cell)]);
  }
  // The marks are read by the clearing, not by another look.
  if (!found.marked.empty() || !found.met.empty()) ++changes_;
}

}  // namespace m3
