// The quick move search gives the answers and counts of literal trial swaps on every board.
#include <gtest/gtest.h>

#include <random>

#include "board/HintManager.h"
#include "board/MoveFinder.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

// Draws random boards from a fixed seed and asks each question twice, once of the quick search and
// once by really swapping pieces on the board. Single swaps, the deadlock answer, the hint list
// with its order and the move count must all agree. Sides run from 1 to 9 cells, so boards too
// narrow for a line in one direction occur as well.
std::vector<std::string> RandomRows(std::mt19937& random) {
  const int width = 1 + static_cast<int>(random() % 9);
  const int height = 1 + static_cast<int>(random() % 9);
  const int colours = 2 + static_cast<int>(random() % 4);
  const char* tokens[] = {"R", "G", "B", "Y", "P"};
  std::vector<std::string> rows;
  for (int r = 0; r < height; ++r) {
    std::string row;
    for (int c = 0; c < width; ++c) {
      if (c > 0) row += ' ';
      // One roll out of 100 picks the kind of cell: 5 in 100 become "#", 4 ".", 3 a locked piece
      // that keeps its colour, 2 "*" and 2 "C"; the other 84 stay plain pieces.
      const unsigned roll = random() % 100;
      std::string token = tokens[random() % static_cast<unsigned>(colours)];
      if (roll < 5) {
        token = "#";
      } else if (roll < 9) {
        token = ".";
      } else if (roll < 12) {
        token.insert(0, "L:");
      } else if (roll < 14) {
        token = "*";
      } else if (roll < 16) {
        token = "C";
      }
      row += token;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(MoveFinder, AgreesWithTrialSwapsOnRandomBoardsWithAndWithoutLines) {
  std::mt19937 random(20240601);
  int withLines = 0;
  int deadlocked = 0;
  for (int board = 0; board < 300; ++board) {
    const std::vector<std::string> rows = RandomRows(random);
    TextBoard text(rows);
    text.Step();  // colour bombs are made once the pieces have started
    Board& b = text.board();
    withLines += b.CheckForMatches();
    // Built once and asked about every swap, so each trial swap below must put its pieces back, or
    // the two sides would answer for different boards.
    const MoveFinder moves(b);
    for (int c = 0; c < b.width; ++c) {
      for (int r = 0; r < b.height; ++r) {
        if (b.PieceAt(c, r) == nullptr) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (!b.allDots.Contains(c + dx, r + dy)) continue;
          const Vec2 direction{static_cast<float>(dx), static_cast<float>(dy)};
          ASSERT_EQ(moves.SwapMakesLine(c, r, dx, dy), b.SwitchAndCheck(c, r, direction))
              << "board " << board << " cell " << c << "," << r << " dir " << dx << "," << dy;
        }
      }
    }
    const bool stuck = b.IsDeadlockedByTrialSwaps();
    deadlocked += stuck;
    ASSERT_EQ(b.IsDeadlocked(), stuck) << "board " << board;
    HintManager& hints = *text.runtime().Find<HintManager>();
    const std::vector<Dot*> reference = hints.FindAllMatchesByTrialSwaps();
    // Saved now, because the next search writes its own count to the same field.
    const int referenceCount = hints.checkPossibleMoves;
    ASSERT_EQ(hints.FindAllMatches(), reference) << "board " << board;
    ASSERT_EQ(hints.checkPossibleMoves, referenceCount) << "board " << board;
  }
  // The sample must hold both kinds of board for the comparison to mean anything.
  EXPECT_GT(withLines, 30);
  EXPECT_GT(deadlocked, 30);
}

}  // namespace
}  // namespace m3
