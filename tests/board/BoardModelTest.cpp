// The board as a value: built from text in one line, and the look for lines on it, without a
// scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardModel.h"
#include "platform/Random.h"
#include "platform/Tag.h"

namespace m3 {
namespace {

using Cells = std::vector<std::pair<int, int>>;

BoardModel Model(const std::vector<std::string>& rows) {
  std::optional<BoardModel> model = BoardModel::FromText(rows);
  EXPECT_TRUE(model) << "the board does not parse";
  return model.value_or(BoardModel{});
}

Cells AsCells(const BoardModel& board, const std::vector<int>& cells) {
  Cells out;
  for (int cell : cells) out.emplace_back(cell / board.height, cell % board.height);
  return out;
}

Cells Sorted(Cells cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST(BoardModel, ReadsPiecesBombsHolesAndObstaclesFromText) {
  const BoardModel board = Model({"R G- #", "K2:B C3 L:R"});
  ASSERT_EQ(board.width, 3);
  ASSERT_EQ(board.height, 2);
  EXPECT_EQ(board.ColourAt(0, 1), board.ColourAt(2, 0)) << "both red";
  EXPECT_NE(board.ColourAt(0, 1), board.ColourAt(1, 1));
  EXPECT_EQ(board.bombs[static_cast<std::size_t>(board.Cell(1, 1))], BoardModel::kRowBomb);
  EXPECT_EQ(board.blank[static_cast<std::size_t>(board.Cell(2, 1))], 1);
  EXPECT_EQ(board.breakable[static_cast<std::size_t>(board.Cell(0, 0))], 2);
  EXPECT_EQ(board.concrete[static_cast<std::size_t>(board.Cell(1, 0))], 3);
  EXPECT_EQ(board.ColourAt(1, 0), 0u) << "concrete holds no piece";
  EXPECT_EQ(board.lock[static_cast<std::size_t>(board.Cell(2, 0))], 1);
  EXPECT_FALSE(BoardModel::FromText({"R ?? B"}));
}

struct LineCase {
  const char* name;
  std::vector<std::string> rows;
  Cells marked;  // in any order
  Cells met;     // in meeting order
};

class LinesOnTheModel : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinesOnTheModel, MarkWhatTheyClearAndMeetTheirPiecesInScanOrder) {
  const BoardModel board = Model(GetParam().rows);
  const LineScan scan = ScanForLines(board);
  EXPECT_EQ(Sorted(AsCells(board, scan.marked)), Sorted(GetParam().marked));
  EXPECT_EQ(AsCells(board, scan.met), GetParam().met);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LinesOnTheModel,
    ::testing::Values(
        LineCase{"none", {"R G R", "G R G"}, {}, {}},
        // Four in a row are met as two lines of three: the middle two twice.
        LineCase{"four in a row",
                 {"G B G B", "R R R R"},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                 {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // A column line is met top first.
        LineCase{
            "column", {"B G", "B R", "B G"}, {{0, 0}, {0, 1}, {0, 2}}, {{0, 2}, {0, 1}, {0, 0}}},
        // A row bomb in the line takes its whole row, holes and empty cells left alone.
        LineCase{"row bomb",
                 {"G B G B G", "R R- R . B"},
                 {{0, 0}, {1, 0}, {2, 0}, {4, 0}},
                 {{0, 0}, {1, 0}, {2, 0}}},
        // A column bomb swept by a row bomb takes its column too, and the sweep stops there.
        LineCase{"row bomb sets off a column bomb",
                 {"G B Y B", "B G B G", "R- R R Y|"},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}},
                 {{0, 0}, {1, 0}, {2, 0}}},
        // An adjacent bomb takes the nine cells around it.
        LineCase{"adjacent bomb",
                 {"G B Y G", "B Y B Y", "R R+ R G"},
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
                 {{0, 0}, {1, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<LineCase>& param) {
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

std::uint32_t Colour(const char* tag) { return Tag(tag).id() + 1; }

// A single line anywhere on boards of several sizes is found, and three of a colour that run on
// from the top of one column into the bottom of the next are no line.
TEST(LineScan, FindsALoneLineWhereverItStandsAndNoneAcrossColumns) {
  const std::pair<int, int> sizes[] = {{9, 9}, {3, 3}, {4, 7},   {7, 4}, {10, 6},
                                       {2, 5}, {5, 2}, {12, 12}, {16, 8}};
  for (const auto& [width, height] : sizes) {
    // Four colours in a pattern that never lines up, then a line of a fifth.
    BoardModel board(width, height);
    for (int c = 0; c < width; ++c) {
      for (int r = 0; r < height; ++r) {
        board.colours[static_cast<std::size_t>(board.Cell(c, r))] = 1 + (c + 2 * r) % 4;
      }
    }
    ASSERT_TRUE(ScanForLines(board).marked.empty()) << width << "x" << height;
    auto withFifth = [&](const std::vector<int>& cells) {
      BoardModel lined = board;
      for (int cell : cells) lined.colours[static_cast<std::size_t>(cell)] = 5;
      std::vector<int> marked = ScanForLines(lined).marked;
      std::sort(marked.begin(), marked.end());
      return marked;
    };
    for (int c = 0; c < width; ++c) {
      for (int r = 0; r < height; ++r) {
        if (c + 2 < width) {
          const std::vector<int> row = {board.Cell(c, r), board.Cell(c + 1, r),
                                        board.Cell(c + 2, r)};
          EXPECT_EQ(withFifth(row), row) << width << "x" << height << " row at " << c << "," << r;
        }
        if (r + 2 < height) {
          const std::vector<int> column = {board.Cell(c, r), board.Cell(c, r + 1),
                                           board.Cell(c, r + 2)};
          EXPECT_EQ(withFifth(column), column)
              << width << "x" << height << " column at " << c << "," << r;
        }
      }
      if (c + 1 < width && height >= 2) {
        const int top = board.Cell(c, height - 1);
        EXPECT_TRUE(withFifth({top - 1, top, top + 1}).empty()) << "over the top of column " << c;
        EXPECT_TRUE(withFifth({top, top + 1, top + 2}).empty()) << "under column " << c + 1;
      }
    }
  }
}

// The deal walks the fillable cells column by column from the bottom, each drawing from what is
// left of the deck, and draws again where the piece would end a line of what is dealt so far.
TEST(ShuffleDeal, DrawsCellByCellRedrawsWhereALineWouldStandAndLeavesTheRest) {
  // Two columns of three; the middle of the right column is concrete.
  const BoardModel board = Model({"R R", "R C", "R R"});
  const std::vector<std::uint32_t> deck = {Colour("R"), Colour("R"), Colour("G"),
                                           Colour("R"), Colour("B"), Colour("Y")};
  // (0,0) draws deck[0]; (0,1) the first left, deck[1]; (0,2) draws deck[3], a third red over two,
  // and draws again: deck[4]; (1,0) deck[2]; (1,2) deck[5]; deck[3] is left over.
  ScriptedRandom random({0, 0, 1, 2, 0, 1});
  const std::vector<int> dealt = DealShuffle(board, deck, random);
  auto at = [&](int column, int row) {
    return dealt[static_cast<std::size_t>(board.Cell(column, row))];
  };
  EXPECT_EQ((std::vector<int>{at(0, 0), at(0, 1), at(0, 2), at(1, 0), at(1, 1), at(1, 2)}),
            (std::vector<int>{0, 1, 4, 2, -1, 5}));
  EXPECT_EQ(random.remaining(), 0u);
}

TEST(ShuffleDeal, CellsBeyondTheDeckStayEmpty) {
  const BoardModel board = Model({"R G B"});
  ScriptedRandom random({1, 0});
  EXPECT_EQ(DealShuffle(board, {Colour("R"), Colour("G")}, random), (std::vector<int>{1, 0, -1}));
}

// Pieces fall past holes and concrete into the lowest empty cells; the text after the collapse.
TEST(Collapse, EachEmptyCellTakesTheFirstPieceAboveItPastHolesAndObstacles) {
  BoardModel board = Model({"R G B", "# . Y", ". C .", "G . ."});
  const std::vector<Fall> falls = Collapse(board);
  std::vector<std::string> seen;
  for (const Fall& f : falls) {
    seen.push_back(std::to_string(f.column) + ":" + std::to_string(f.fromRow) + "->" +
                   std::to_string(f.toRow));
  }
  // Column 0: R falls past the hole onto row 1. Column 1: G falls past the concrete to row 0.
  // Column 2: Y to row 0, then B to row 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"0:3->1", "1:3->0", "2:2->0", "2:3->1"}));
  EXPECT_EQ(board.ColourAt(0, 1), Colour("R"));
  EXPECT_EQ(board.ColourAt(0, 3), 0u);
  EXPECT_EQ(board.ColourAt(2, 1), Colour("B"));
}

// One column at a time, top row first: the falls, and the column after them (its text, bottom
// first). A piece that falls frees its cell for the pieces further up; gaps of several cells,
// pieces on locks, and holes and concrete that stay where they are.
TEST(Collapse, GapsOfAnyLengthCloseFromTheBottomUp) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::string> falls;
    std::vector<std::string> after;  // bottom first
  };
  const Case cases[] = {
      {{"G", ".", "R", "."}, {"1->0", "3->1"}, {"R", "G", ".", "."}},
      {{"B", "G", ".", ".", "R", ".", "."},
       {"2->0", "5->1", "6->2"},
       {"R", "G", "B", ".", ".", ".", "."}},
      {{"B", ".", "#", "G", ".", "L:R"}, {"2->1", "5->2"}, {"L:R", "G", "B", "#", ".", "."}},
      {{"G", "C", ".", "R"}, {"3->1"}, {"R", "G", "C", "."}},
      {{".", ".", "R", "G"}, {}, {"G", "R", ".", "."}},
  };
  for (const Case& c : cases) {
    BoardModel board = Model(c.rows);
    std::vector<std::string> falls;
    for (const Fall& f : Collapse(board)) {
      falls.push_back(std::to_string(f.fromRow) + "->" + std::to_string(f.toRow));
    }
    EXPECT_EQ(falls, c.falls) << c.rows.front();
    std::vector<std::string> expected = c.after;
    std::reverse(expected.begin(), expected.end());
    const BoardModel after = Model(expected);
    EXPECT_EQ(board.colours, after.colours) << c.rows.front();
    for (int row = 0; row < board.height; ++row) {
      EXPECT_EQ(board.headedRow[static_cast<std::size_t>(row)], row);
    }
  }
}

// The refill draws for each empty fillable cell in turn, and a draw that would end a line is
// drawn again; the pieces it makes count for the draws after them.
TEST(Refill, DrawsEveryEmptyCellInOrderAndRedrawsWhatWouldEndALine) {
  BoardModel board = Model({". .", "R .", "R C"});
  const std::vector<std::uint32_t> colours = {Colour("R"), Colour("G")};
  // (0,2): R over two reds is drawn again, G; (1,1): R; (1,2): R, which is no line with one red
  // and the concrete below.
  ScriptedRandom random({0, 1, 0, 0});
  const auto made = Refill(board, colours, random);
  EXPECT_EQ(made, (std::vector<std::pair<int, int>>{
                      {board.Cell(0, 2), 1}, {board.Cell(1, 1), 0}, {board.Cell(1, 2), 0}}));
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(board.ColourAt(1, 2), Colour("R"));
}

// A seeded source draws the same whether or not it keeps a trace, and the trace names each of the
// refill's draws by its cell; a scripted list that runs out names the cell too.
TEST(Refill, NamesEachDrawByItsCellInTracesAndErrors) {
  const std::vector<std::uint32_t> colours = {Colour("R"), Colour("G"), Colour("B")};
  auto refilled = [&](Random& random) {
    BoardModel board = Model({". .", ". R", "G R"});
    return Refill(board, colours, random);
  };
  SeededRandom plain(7);
  SeededRandom traced(7);
  traced.SetTracing(true);
  EXPECT_EQ(refilled(plain), refilled(traced));
  EXPECT_EQ(plain.drawCount(), traced.drawCount());
  ASSERT_GE(traced.trace().size(), 3u);
  EXPECT_EQ(traced.trace()[0].site, "RefillBoard (0, 1)");
  EXPECT_EQ(traced.trace()[1].site, "RefillBoard (0, 2)");
  EXPECT_EQ(traced.trace().back().site, "RefillBoard (1, 2)");
  EXPECT_EQ(SeededRandom(7).Range(0, 1 << 30), SeededRandom(7).Range(0, 1 << 30, "any"));

  ScriptedRandom shortList({0});
  try {
    (void)refilled(shortList);
    FAIL() << "the list ran out";
  } catch (const RandomExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("at RefillBoard (0, 2)"), std::string::npos) << e.what();
  }
}

// The bomb a clearing makes follows from its listed pieces: five in a line, an L or T, four in a
// line; another colour's pieces do not count, and the first piece that decides names the colour.
TEST(ShapeOfMatches, FiveLOrTAndFourInALineDecideTheBomb) {
  auto line = [](std::uint32_t colour, int length, bool inRow) {
    std::vector<ListedPiece> cells;
    for (int i = 0; i < length; ++i) cells.push_back({colour, inRow ? i : 2, inRow ? 2 : i});
    return cells;
  };
  struct Case {
    const char* what;
    std::vector<ListedPiece> listed;
    MatchShape want;
  };
  std::vector<ListedPiece> ell = line(1, 3, true);  // (0..2, 2) and up from (0, 2)
  ell.push_back({1, 0, 3});
  ell.push_back({1, 0, 4});
  std::vector<ListedPiece> mixed = line(2, 3, true);
  for (ListedPiece p : line(1, 4, false)) mixed.push_back(p);
  const Case cases[] = {
      {"three", line(1, 3, true), {}},
      {"four in a row", line(1, 4, true), {3, 0}},
      {"five in a column", line(1, 5, false), {1, 0}},
      {"an L", ell, {2, 0}},
      {"three of another colour, then four", mixed, {3, 3}},
  };
  for (const Case& c : cases) {
    const MatchShape got = ShapeOfMatches(c.listed);
    EXPECT_EQ(got.type, c.want.type) << c.what;
    EXPECT_EQ(got.index, c.want.index) << c.what;
  }
}

// Slime grows from the first slime cell drawn that has a piece beside it, and says so in the log.
TEST(GrowSlime, CoversThePieceBesideTheFirstSlimeDrawnAndLogsEachAttempt) {
  const BoardModel board = Model({"R G B", "S S Y"});
  // Attempt 1 draws (0, 0): slime, but from the corner it spreads nowhere.
  // Attempt 2 draws (1, 0): slime with the yellow piece to its right.
  ScriptedRandom random({0, 0, 1, 0});
  const SlimeGrowth growth = GrowSlime(board, random);
  EXPECT_EQ(growth.cell, board.Cell(2, 0));
  EXPECT_EQ(growth.log, (std::vector<std::string>{"(0, 0)", "1", "(1, 0)", "2, 0"}));
}

// Clearing hits the obstacles on a piece's cell and the concrete and slime beside it; an obstacle
// worn out by one piece is not hit again by the next.
TEST(ClearMarked, EachPieceHitsItsCellThenTheConcreteAndSlimeBesideIt) {
  BoardModel board = Model({"C C2 S", "K:R R R", "B . ."});
  for (int column = 0; column < 3; ++column) {
    board.matched[static_cast<std::size_t>(board.Cell(column, 1))] = 1;
  }
  const std::vector<ClearedPiece> cleared = ClearMarked(board);
  std::vector<std::string> seen;
  for (const ClearedPiece& piece : cleared) {
    std::string line = std::to_string(piece.cell / board.height) + ":";
    for (const ObstacleHit& hit : piece.hits) {
      const char* kinds[] = {"K", "L", "C", "S"};
      line += std::string(" ") + kinds[static_cast<int>(hit.kind)] +
              std::to_string(hit.cell / board.height);
    }
    seen.push_back(line);
  }
  // (0,1): its breakable, the concrete above; (1,1): the two-point concrete above; (2,1): the
  // slime above. The first concrete is gone, the second has one point left.
  EXPECT_EQ(seen, (std::vector<std::string>{"0: K0 C0", "1: C1", "2: S2"}));
  EXPECT_EQ(board.concrete[static_cast<std::size_t>(board.Cell(0, 2))], 0);
  EXPECT_EQ(board.concrete[static_cast<std::size_t>(board.Cell(1, 2))], 1);
  EXPECT_EQ(board.ColourAt(1, 1), 0u);
  EXPECT_EQ(board.ColourAt(0, 0), Colour("B")) << "unmarked pieces stay";
}

}  // namespace
}  // namespace m3
