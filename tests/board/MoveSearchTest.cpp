// The bitboard move search gives the answers, counts, hint order and log lines of literal trial
// swaps on every board: small and large, few colours and many, with and without lines standing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/HintManager.h"
#include "board/SearchCells.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

struct Shape {
  int mostCells;    // a side of up to this many cells
  int mostColours;  // up to this many colours
};

std::vector<std::string> RandomRows(std::mt19937& random, Shape shape) {
  const int width = 1 + static_cast<int>(random() % static_cast<unsigned>(shape.mostCells));
  const int height = 1 + static_cast<int>(random() % static_cast<unsigned>(shape.mostCells));
  const int colours = 2 + static_cast<int>(random() % static_cast<unsigned>(shape.mostColours - 1));
  const char* tokens[] = {"R",  "G",  "B",  "Y",  "P",  "Ra", "Rb", "Rc", "Rd", "Re",
                          "Rf", "Rg", "Rh", "Ri", "Rj", "Rk", "Rl", "Rm", "Rn", "Ro"};
  std::vector<std::string> rows;
  for (int r = 0; r < height; ++r) {
    std::string row;
    for (int c = 0; c < width; ++c) {
      if (c > 0) row += ' ';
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

std::vector<std::string> LogSince(TextBoard& text, std::size_t from) {
  std::vector<std::string> lines;
  const auto& log = text.runtime().log().lines();
  for (std::size_t i = from; i < log.size(); ++i) lines.push_back(log[i].text);
  return lines;
}

class MoveSearchAgrees : public ::testing::TestWithParam<Shape> {};

TEST_P(MoveSearchAgrees, WithTrialSwapsOnRandomBoardsWithAndWithoutLines) {
  std::mt19937 random(20240601 + static_cast<unsigned>(GetParam().mostCells));
  int withLines = 0;
  int deadlocked = 0;
  for (int board = 0; board < 300; ++board) {
    const std::vector<std::string> rows = RandomRows(random, GetParam());
    TextBoard text(rows);
    text.Step();  // colour bombs are made once the pieces have started
    Board& b = text.board();
    withLines += b.CheckForMatches();
    const SearchCells cells(b);
    const MoveSearch moves = cells.Search();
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
    std::size_t logged = text.runtime().log().lines().size();
    const std::vector<Dot*> reference = hints.FindAllMatchesByTrialSwaps();
    const int referenceCount = hints.checkPossibleMoves;
    const std::vector<std::string> referenceLog = LogSince(text, logged);
    logged = text.runtime().log().lines().size();
    ASSERT_EQ(hints.FindAllMatches(), reference) << "board " << board;
    ASSERT_EQ(hints.checkPossibleMoves, referenceCount) << "board " << board;
    ASSERT_EQ(LogSince(text, logged), referenceLog) << "board " << board;
    ASSERT_EQ(moves.CountLineMakingSwaps(), referenceCount) << "board " << board;
  }
  // The sample must hold both kinds of board for the comparison to mean anything.
  EXPECT_GT(withLines, 30);
  EXPECT_GT(deadlocked, 30);
}

// Colours are any numbers from 1 to 255: a board numbered sparsely (high numbers, gaps, more than
// sixteen of them) answers exactly as the same board numbered 1, 2, 3, ... in order of meeting.
TEST(MoveSearchColours, AnyNumberingGivesTheAnswersOfDenseNumbers) {
  std::mt19937 random(7);
  const std::vector<std::vector<std::uint8_t>> palettes = {
      {200, 17, 3, 255, 42},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
      {16, 1, 99},
      {250, 251, 252, 253, 254, 255, 30}};
  for (const auto& palette : palettes) {
    for (int trial = 0; trial < 200; ++trial) {
      const int width = 3 + static_cast<int>(random() % 7);
      const int height = 3 + static_cast<int>(random() % 7);
      const int colours = 2 + static_cast<int>(random() % (palette.size() - 1));
      std::vector<std::uint8_t> sparse(static_cast<std::size_t>(width * height));
      for (auto& cell : sparse) {
        cell = random() % 10 == 0 ? 0 : palette[random() % static_cast<unsigned>(colours)];
      }
      std::vector<std::uint8_t> dense(sparse.size());
      std::vector<std::uint8_t> met;
      for (std::size_t i = 0; i < sparse.size(); ++i) {
        if (sparse[i] == 0) continue;
        auto known = std::find(met.begin(), met.end(), sparse[i]);
        if (known == met.end()) known = met.insert(met.end(), sparse[i]);
        dense[i] = static_cast<std::uint8_t>(known - met.begin() + 1);
      }
      const MoveSearch a(width, height, sparse);
      const MoveSearch b(width, height, dense);
      ASSERT_EQ(a.CountLineMakingSwaps(), b.CountLineMakingSwaps());
      ASSERT_EQ(a.Deadlocked(), b.Deadlocked());
      ASSERT_EQ(a.LineStands(), b.LineStands());
      const auto listedA = a.LineMakingSwaps();
      const auto listedB = b.LineMakingSwaps();
      ASSERT_EQ(listedA.size(), listedB.size());
      for (std::size_t i = 0; i < listedA.size(); ++i) {
        EXPECT_EQ(listedA[i].column, listedB[i].column);
        EXPECT_EQ(listedA[i].row, listedB[i].row);
        EXPECT_EQ(listedA[i].dx, listedB[i].dx);
        EXPECT_EQ(listedA[i].dy, listedB[i].dy);
      }
    }
  }
}

// Up to 9 x 9 and 5 colours the bitboards answer; bigger boards and many colours go swap by swap.
INSTANTIATE_TEST_SUITE_P(Boards, MoveSearchAgrees,
                         ::testing::Values(Shape{9, 5}, Shape{14, 5}, Shape{6, 20}));

}  // namespace
}  // namespace m3
