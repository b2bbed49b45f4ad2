#pragma once

#include <cstdint>
#include <vector>

#include "board/Level.h"
#include "board/SceneModel.h"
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

  std::uint64_t scannedAt_ = 0;  // the runtime's hand-off count at the last look
  SceneModel scene_;             // the pieces as the last look read them, kept for its storage
};

}  // namespace m3
