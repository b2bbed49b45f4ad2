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
  Ref<Board> board;  // wired where the level is built

  void FindAllMatches();
  void MatchPiecesOfColor(Tag color);
  void CheckBombs(const MatchType& matchType);

 private:
  Routine FindAllMatchesCo();
  void Scan();
  void AddToListAndMatch(Dot& dot);
};

}  // namespace m3
