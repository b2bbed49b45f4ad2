#pragma once

#include <cstdint>
#include <vector>

#include "board/Level.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tag.h"

namespace m3 {

class Board;
class Dot;

// The level scene's match finder: marks every piece the next clearing must remove and lists the
// pieces of lines of three or more in `currentMatches`, in the order the scan first met them.
class FindMatches : public Component {
 public:
  std::vector<Ref<Dot>> currentMatches;

  void Start() override;

  void FindAllMatches();
  void MatchPiecesOfColor(Tag color);
  void CheckBombs(const MatchType& matchType);

 private:
  Routine FindAllMatchesCo();
  void Scan();
  void IsRowBomb(Dot& dot1, Dot& dot2, Dot& dot3);
  void IsColumnBomb(Dot& dot1, Dot& dot2, Dot& dot3);
  void IsAdjacentBomb(Dot& dot1, Dot& dot2, Dot& dot3);
  void GetRowPieces(int row);
  void GetColumnPieces(int column);
  void GetAdjacentPieces(int column, int row);
  void GetNearbyPieces(Dot& dot1, Dot& dot2, Dot& dot3);
  void AddToListAndMatch(Dot& dot);
  Board* board();

  Ref<Board> board_;
  // Rows and columns already swept in the current scan: chained row and column bombs at the
  // corners of a rectangle would otherwise set each other off for ever.
  std::vector<bool> sweptRows_;
  std::vector<bool> sweptColumns_;
  // The board as the scan found it: each cell's piece and its colour (tag id + 1, 0 for none).
  std::vector<Dot*> pieces_;
  std::vector<std::uint32_t> colours_;
};

}  // namespace m3
