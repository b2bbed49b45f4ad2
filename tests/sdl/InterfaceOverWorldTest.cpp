// Pieces still dropping into the board never show over the level's bar or its goals.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Dot.h"
#include "platform/view/CameraView.h"
#include "tests/sdl/LevelScreen.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

// Swipes the first swap that makes a line, so pieces clear and new ones drop in.
bool SwipeALine(LevelScreen& level, Board& board) {
  const CameraView view(*MainCamera(*level.session.runtime), level.session.runtime->screen());
  for (int r = 0; r < board.height; ++r) {
    for (int c = 0; c < board.width; ++c) {
      // Trying right and up is enough: a swap to the left or down is the same pair seen from the
      // other cell.
      for (const Vec2 dir : {Vec2{1.0f, 0.0f}, Vec2{0.0f, 1.0f}}) {
        if (c + static_cast<int>(dir.x) >= board.width) continue;
        if (r + static_cast<int>(dir.y) >= board.height) continue;
        // The null test comes first, so an empty cell is passed over before a swap is tried on it.
        if (board.PieceAt(c, r) == nullptr || !board.SwitchAndCheck(c, r, dir)) continue;
        const Vec2 cell{static_cast<float>(c), static_cast<float>(r)};
        // A swipe to the right from cell (2, 3) is released at (3.2, 3), a little past the
        // neighbour's centre.
        level.Swipe(view.ToPixel(cell), view.ToPixel(cell + dir * 1.2f));
        return true;
      }
    }
  }
  return false;
}

bool APieceIsAboveTheBoard(const LevelScreen& level, const Board& board) {
  for (const auto& o : level.session.runtime->objects()) {
    // Rows are centred on whole numbers, so on a board 9 high the top row ends at 8.5 and a piece
    // higher than that is still on its way in.
    if (o->Get<Dot>() != nullptr && o->position().y > static_cast<float>(board.height) - 0.5f) {
      return true;
    }
  }
  return false;
}

int PixelsThatDiffer(const Picture& a, const Picture& b, const PixelRect& r) {
  int differ = 0;
  // Fractions are cut off: a rectangle from 10.5 with height 20 is compared from row 10 to row 29.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      if (!(a.At(x, y) == b.At(x, y))) ++differ;
    }
  }
  return differ;
}

TEST(InterfaceOverWorld, PiecesDroppingInLeaveTheBarAndTheGoalRowUntouched) {
  for (const int levelNumber : {1, 11}) {
    LevelScreen level({540, 960}, levelNumber);
    level.StartPlaying();
    Board* board = level.session.runtime->Find<Board>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(SwipeALine(level, *board)) << "level " << levelNumber << " has no line to make";
    bool dropping = false;
    for (int i = 0; i < 180 && !dropping; ++i) {
      level.Steps(1);
      dropping = APieceIsAboveTheBoard(level, *board);
    }
    // Without a piece above the board the comparison below would pass while showing nothing.
    ASSERT_TRUE(dropping) << "no piece was caught dropping in, level " << levelNumber;

    // No step is run between the two pictures, so hiding the pieces is the one change between
    // them.
    const Picture midRefill(*level.session.backend);
    std::vector<Object*> pieces;
    for (const auto& o : level.session.runtime->objects()) {
      // Pieces already hidden are left out, or turning the list back on would show them.
      if (o->Get<Dot>() != nullptr && o->activeSelf()) pieces.push_back(o.get());
    }
    for (Object* piece : pieces) piece->SetActive(false);
    const Picture withoutPieces(*level.session.backend);
    for (Object* piece : pieces) piece->SetActive(true);
    ASSERT_TRUE(midRefill.valid() && withoutPieces.valid());

    const UiLayout layout = level.Layout();
    for (const std::string name : {"Top Bar", "Goal Bar"}) {
      const UiLayout::Element* e = layout.Find(level.Named(name));
      ASSERT_NE(e, nullptr) << name;
      // A piece drawn over the bar would vanish from the second picture and leave differing
      // pixels.
      EXPECT_EQ(PixelsThatDiffer(midRefill, withoutPieces, e->rect), 0)
          << "pieces show over the " << name << " on level " << levelNumber;
    }
  }
}

}  // namespace
}  // namespace m3::testing

#endif
