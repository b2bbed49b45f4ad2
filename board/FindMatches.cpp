#include "board/FindMatches.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Dot.h"
#include "board/SceneModel.h"
#include "platform/Runtime.h"

namespace m3 {

void FindMatches::FindAllMatches() { StartRoutine(FindAllMatchesCo()); }

Routine FindMatches::FindAllMatchesCo() {
  co_await NextFrame();
  Scan();
}

// The look for lines is a rule on the board's value; the scene marks and lists what it names.
void FindMatches::Scan() {
  // Pieces heading for their cells in one frame each ask for a look in the next, one routine
  // after another. A look that comes right after the last one, with nothing run in between,
  // would find and mark the very same pieces again.
  const std::uint64_t now = runtime().handoffs();
  const bool unchanged = scannedAt_ != 0 && now == scannedAt_ + 1;
  scannedAt_ = now;
  if (unchanged) return;
  Board* b = board.get();
  if (b == nullptr) return;
  SceneModel& scene = scene_;
  scene.ReadPieces(*b);
  const LineScan found = ScanForLines(scene.model);
  for (int cell : found.met) AddToListAndMatch(*scene.pieces[static_cast<std::size_t>(cell)]);
  for (int cell : found.marked) scene.pieces[static_cast<std::size_t>(cell)]->isMatched = true;
}

void FindMatches::AddToListAndMatch(Dot& dot) {
  const Ref<Dot> entry = dot.ref();
  if (std::find(currentMatches.begin(), currentMatches.end(), entry) == currentMatches.end()) {
    currentMatches.push_back(entry);
  }
  dot.isMatched = true;
}

void FindMatches::MatchPiecesOfColor(Tag color) {
  Board* b = board.get();
  if (b == nullptr) return;
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < b->height; ++row) {
      Dot* piece = b->PieceAt(column, row);
      if (piece != nullptr && piece->object().tag() == color) piece->isMatched = true;
    }
  }
}

void FindMatches::CheckBombs(const MatchType& matchType) {
  Board* b = board.get();
  if (b == nullptr || !b->hasCurrentDot()) return;
  Dot* current = b->currentDot.get();
  if (current == nullptr) return;
  const Tag color(matchType.color);
  Dot* chosen = nullptr;
  if (current->isMatched && current->object().tag() == color) {
    chosen = current;
  } else {
    Dot* partner = b->currentPartner();
    if (partner == nullptr) return;
    if (partner->isMatched && partner->object().tag() == color) chosen = partner;
  }
  if (chosen == nullptr) return;
  chosen->isMatched = false;
  // Mostly horizontal swipes make row bombs; these bounds differ from the swipe sectors.
  const float a = current->SwipeAngle;
  const bool row = (a > -45.0f && a <= 45.0f) || a >= 135.0f || a < -135.0f;
  if (row) {
    chosen->MakeRowBomb();
  } else {
    chosen->MakeColumnBomb();
  }
}

}  // namespace m3
