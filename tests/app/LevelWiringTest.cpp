// The level scene hands its parts their references where it is built, so nothing depends on the
// order in which the parts start.
#include <gtest/gtest.h>

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "flow/EndGameManager.h"
#include "platform/Runtime.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

// Pieces the board makes in its own start step start only in the next frame, after that frame's
// input: the first swipe reaches pieces that have not started.
TEST(LevelWiring, PiecesAndObstaclesHoldTheirReferencesBeforeTheyStartAndTakeTheFirstSwipe) {
  TextBoard text({
      "G  B  R",
      "R  R  G",
      "C2 G  K:B",
  });
  Board& board = text.board();
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < board.height; ++row) {
      Dot* piece = text.At(column, row);
      if (piece == nullptr) continue;
      SCOPED_TRACE(testing::Message() << "piece at " << column << ", " << row);
      EXPECT_FALSE(piece->object().started());
      EXPECT_EQ(piece->board.get(), &board);
      EXPECT_EQ(piece->findMatches, board.findMatches);
      EXPECT_EQ(piece->hintManager, board.hintManager);
    }
  }
  ASSERT_TRUE(board.findMatches);
  ASSERT_TRUE(board.hintManager);
  for (BackgroundTile* tile : {board.concreteTiles(0, 0).get(), board.breakableTiles(2, 0).get()}) {
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->board.get(), &board);
  }

  text.Swipe(2, 1, "up");  // the G above comes down: the middle row reads R R R
  EXPECT_TRUE(text.At(0, 1)->object().started());
  EXPECT_EQ(board.currentState, GameState::wait);
  EXPECT_EQ(text.At(2, 2)->object().tag(), Tag("G"));
}

// The board reports its start before the end-game manager's own start step has run; the counter
// is coloured for a board that is not the player's yet all the same.
TEST(LevelWiring, TheCounterIsColouredWhenTheBoardStartsBeforeTheEndGameManagerDoes) {
  TextBoard text({"R G B", "G B R"}, Frozen());
  EndGameManager* ending = text.runtime().Find<EndGameManager>();
  ASSERT_NE(ending, nullptr);
  ASSERT_TRUE(ending->counter);
  EXPECT_EQ(ending->counter->color, EndGameManager::kWaitingColor);
}

}  // namespace
}  // namespace m3
