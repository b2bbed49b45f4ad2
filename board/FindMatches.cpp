#include "board/FindMatches.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Dot.h"
#include "platform/Runtime.h"

namespace m3 {

void FindMatches::Start() { board(); }

Board* FindMatches::board() {
  if (!board_) {
    if (Board* found = runtime().Find<Board>()) board_ = found->RefTo(found);
  }
  return board_.get();
}

void FindMatches::FindAllMatches() { StartRoutine(FindAllMatchesCo()); }

Routine FindMatches::FindAllMatchesCo() {
  co_await NextFrame();
  Scan();
}

void FindMatches::Scan() {
  Board* b = board();
  if (b == nullptr) return;
  sweptRows_.assign(static_cast<std::size_t>(b->height), false);
  sweptColumns_.assign(static_cast<std::size_t>(b->width), false);
  // The scan marks and lists pieces but moves none and recolours none: one look at each cell.
  const int height = b->height;
  pieces_.assign(static_cast<std::size_t>(b->width * height), nullptr);
  colours_.assign(pieces_.size(), 0);
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < height; ++row) {
      const auto cell = static_cast<std::size_t>(column * height + row);
      pieces_[cell] = b->PieceAt(column, row);
      if (pieces_[cell] != nullptr) colours_[cell] = pieces_[cell]->object().tag().id() + 1;
    }
  }
  auto at = [&](int column, int row) {
    return pieces_[static_cast<std::size_t>(column * height + row)];
  };
  auto colour = [&](int column, int row) {
    return colours_[static_cast<std::size_t>(column * height + row)];
  };
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < height; ++row) {
      Dot* piece = at(column, row);
      if (piece == nullptr) continue;
      const std::uint32_t tag = colour(column, row);
      if (column > 0 && column < b->width - 1) {
        if (colour(column - 1, row) == tag && colour(column + 1, row) == tag) {
          Dot* left = at(column - 1, row);
          Dot* right = at(column + 1, row);
          IsRowBomb(*left, *piece, *right);
          IsColumnBomb(*left, *piece, *right);
          IsAdjacentBomb(*left, *piece, *right);
          GetNearbyPieces(*left, *piece, *right);
        }
      }
      if (row > 0 && row < height - 1) {
        if (colour(column, row + 1) == tag && colour(column, row - 1) == tag) {
          Dot* up = at(column, row + 1);
          Dot* down = at(column, row - 1);
          IsColumnBomb(*up, *piece, *down);
          IsRowBomb(*up, *piece, *down);
          IsAdjacentBomb(*up, *piece, *down);
          GetNearbyPieces(*up, *piece, *down);
        }
      }
    }
  }
}

void FindMatches::IsRowBomb(Dot& dot1, Dot& dot2, Dot& dot3) {
  for (Dot* d : {&dot1, &dot2, &dot3}) {
    if (d->isRowBomb) GetRowPieces(d->row);
  }
}

void FindMatches::IsColumnBomb(Dot& dot1, Dot& dot2, Dot& dot3) {
  for (Dot* d : {&dot1, &dot2, &dot3}) {
    if (d->isColumnBomb) GetColumnPieces(d->column);
  }
}

void FindMatches::IsAdjacentBomb(Dot& dot1, Dot& dot2, Dot& dot3) {
  for (Dot* d : {&dot1, &dot2, &dot3}) {
    if (d->isAdjacentBomb) GetAdjacentPieces(d->column, d->row);
  }
}

void FindMatches::GetRowPieces(int row) {
  Board* b = board();
  if (b == nullptr || row < 0 || row >= b->height) return;
  if (sweptRows_.size() != static_cast<std::size_t>(b->height)) {
    sweptRows_.assign(static_cast<std::size_t>(b->height), false);
  }
  if (sweptRows_[static_cast<std::size_t>(row)]) return;
  sweptRows_[static_cast<std::size_t>(row)] = true;
  for (int column = 0; column < b->width; ++column) {
    Dot* piece = b->PieceAt(column, row);
    if (piece == nullptr) continue;
    if (piece->isColumnBomb) GetColumnPieces(column);
    piece->isMatched = true;
  }
}

void FindMatches::GetColumnPieces(int column) {
  Board* b = board();
  if (b == nullptr || column < 0 || column >= b->width) return;
  if (sweptColumns_.size() != static_cast<std::size_t>(b->width)) {
    sweptColumns_.assign(static_cast<std::size_t>(b->width), false);
  }
  if (sweptColumns_[static_cast<std::size_t>(column)]) return;
  sweptColumns_[static_cast<std::size_t>(column)] = true;
  for (int row = 0; row < b->height; ++row) {
    Dot* piece = b->PieceAt(column, row);
    if (piece == nullptr) continue;
    if (piece->isRowBomb) GetRowPieces(row);
    piece->isMatched = true;
  }
}

void FindMatches::GetAdjacentPieces(int column, int row) {
  Board* b = board();
  if (b == nullptr) return;
  for (int c = column - 1; c <= column + 1; ++c) {
    for (int r = row - 1; r <= row + 1; ++r) {
      if (!b->allDots.Contains(c, r)) continue;
      if (Dot* piece = b->PieceAt(c, r)) piece->isMatched = true;
    }
  }
}

void FindMatches::GetNearbyPieces(Dot& dot1, Dot& dot2, Dot& dot3) {
  AddToListAndMatch(dot1);
  AddToListAndMatch(dot2);
  AddToListAndMatch(dot3);
}

void FindMatches::AddToListAndMatch(Dot& dot) {
  const Ref<Dot> entry = dot.ref();
  if (std::find(currentMatches.begin(), currentMatches.end(), entry) == currentMatches.end()) {
    currentMatches.push_back(entry);
  }
  dot.isMatched = true;
}

void FindMatches::MatchPiecesOfColor(Tag color) {
  Board* b = board();
  if (b == nullptr) return;
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < b->height; ++row) {
      Dot* piece = b->PieceAt(column, row);
      if (piece != nullptr && piece->object().tag() == color) piece->isMatched = true;
    }
  }
}

void FindMatches::CheckBombs(const MatchType& matchType) {
  Board* b = board();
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
