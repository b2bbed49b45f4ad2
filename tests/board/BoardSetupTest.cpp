// Choosing the level, the five layout passes, the dealing without lines and the frozen start.
#include <gtest/gtest.h>

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "harness/LevelSession.h"
#include "menus/PauseManager.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

// Checks what a board looks like right after it is set up: which level it takes, what each layout
// entry puts on a cell, how pieces are dealt, and how a paused board behaves. Most tests build
// levels with MakeLevel and pass them to Deal, which starts a session with a chosen random source
// and hands back its board. The last tests write the board as text through TextBoard instead.
// Cells are given as column, then row, with row 0 at the bottom.
std::shared_ptr<Level> MakeLevel(int width, int height, const std::vector<std::string>& colours,
                                 std::vector<TileType> layout = {}) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  // The order of the colours matters: a draw of 0 gives the first one listed, 1 the second.
  for (const std::string& c : colours) level->dots.push_back(PieceTemplate(c, 1.0f));
  level->boardLayout = std::move(layout);
  level->scoreGoals = {1000, 2000, 3000};
  level->endGameRequirements = {GameType::Moves, 30};
  return level;
}

// Owns the session that the board lives in, so a reference from board() must not outlive this
// object.
struct Dealt {
  std::unique_ptr<LevelSession> session;
  Board& board() { return *session->board(); }
};

// Starts a session on a world made of the given levels. The position in the list is the level's
// index, and a null entry stands for a level that is missing. Without currentLevel no key is
// written, and the level index in authored decides.
Dealt Deal(std::vector<std::shared_ptr<Level>> levels, std::unique_ptr<Random> random,
           std::optional<int> currentLevel = std::nullopt, LevelAuthoring authored = {}) {
  SessionOptions options;
  options.scene.world = std::make_shared<World>();
  options.scene.world->levels = std::move(levels);
  options.scene.authored = std::move(authored);
  options.random = std::move(random);
  auto preferences = std::make_unique<MemoryPreferences>();
  Dealt dealt;
  if (currentLevel) {
    // The key is read when the board is created, so it must be there before the scene starts.
    options.firstScene = "";
  }
  dealt.session = std::make_unique<LevelSession>(std::move(options));
  // The order counts here: the key is written, the scene that creates the board is loaded, and one
  // frame is run before the caller asks for the board.
  if (currentLevel) {
    dealt.session->runtime().preferences().SetInt("Current Level", *currentLevel);
    dealt.session->runtime().LoadScene(kLevelSceneName);
    dealt.session->Step();
  }
  return dealt;
}

std::unique_ptr<Random> Seeded(std::uint64_t seed = 1) {
  return std::make_unique<SeededRandom>(seed);
}

// ------------------------------------------------------------------ choosing the level

struct Choice {
  const char* name;
  std::optional<int> key;
  int authoredLevel;
  int expectedWidth;  // levels are 3, 4 and 5 wide; the board's own width is 7
};

class ChoosingTheLevel : public ::testing::TestWithParam<Choice> {};

// The world has four entries: widths 3 and 4, an empty one, and width 5. Each width is different,
// so the board's width alone tells which entry was taken.
TEST_P(ChoosingTheLevel, KeyWinsAndMissingLevelsKeepTheBoardsOwnValues) {
  const Choice& c = GetParam();
  LevelAuthoring authored;
  authored.level = c.authoredLevel;
  Dealt dealt = Deal({MakeLevel(3, 3, {"R", "G", "B"}), MakeLevel(4, 3, {"R", "G", "B"}), nullptr,
                      MakeLevel(5, 3, {"R", "G", "B"})},
                     Seeded(), c.key, authored);
  EXPECT_EQ(dealt.board().width, c.expectedWidth);
  if (c.expectedWidth == 7) {
    // Each level here has three colours, so five pieces can only be the board's own list, kept
    // along with its width.
    EXPECT_EQ(dealt.board().dots.size(), 5u);
  }
}

// In the last three cases the key names no level while the authored index 0 does. The expected
// width is 7 and not 3, so a key that misses does not fall back on the authored level.
INSTANTIATE_TEST_SUITE_P(Board, ChoosingTheLevel,
                         ::testing::Values(Choice{"NoKeyPlaysAuthoredLevel", std::nullopt, 1, 4},
                                           Choice{"KeyWinsOverAuthored", 0, 1, 3},
                                           Choice{"KeyOpensLaterEntry", 3, 0, 5},
                                           Choice{"EmptyEntryIsMissing", 2, 0, 7},
                                           Choice{"KeyBeyondLevels", 4, 0, 7},
                                           Choice{"NegativeKeyIsMissing", -1, 0, 7}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ChoosingTheLevelLog, NegativeKeyIsReportedAndNeverUsedAsAnIndex) {
  Dealt dealt = Deal({MakeLevel(3, 3, {"R", "G", "B"})}, Seeded(), -3);
  EXPECT_TRUE(dealt.session->runtime().log().Contains(
      "Level index -3 names no level of the world: the board keeps its own values"));
  EXPECT_EQ(dealt.board().levelRecord(), nullptr);
}

// ------------------------------------------------------------------ layout passes

struct CellKind {
  // What one layout entry of this kind should leave on its cell. Only a blank loses the
  // background; concrete and slime keep it but take the place of the piece, while locks and
  // breakables share the cell with one.
  TileKind kind;
  bool background;
  bool piece;
};

class LayoutCell : public ::testing::TestWithParam<CellKind> {};

TEST_P(LayoutCell, GetsItsBackgroundPieceAndObstacle) {
  const CellKind& k = GetParam();
  Dealt dealt = Deal({MakeLevel(4, 4, {"R", "G", "B"}, {{1, 2, k.kind}})}, Seeded());
  Board& board = dealt.board();
  Runtime& rt = dealt.session->runtime();
  const Object* tile = rt.FindByName("( 1, 2 )");
  // A cell's background and its piece have the same name, so an object found by name counts as
  // background only if it carries no Dot.
  const bool hasBackground = tile != nullptr && tile->Get<Dot>() == nullptr;
  EXPECT_EQ(hasBackground, k.background);
  EXPECT_EQ(board.PieceAt(1, 2) != nullptr, k.piece);
  // Every grid is compared for every kind, so a case also fails when an entry lands in a grid that
  // is not its own.
  EXPECT_EQ(board.blankSpaces(1, 2), k.kind == TileKind::Blank);
  EXPECT_EQ(static_cast<bool>(board.breakableTiles(1, 2)), k.kind == TileKind::Breakable);
  EXPECT_EQ(static_cast<bool>(board.lockTiles(1, 2)), k.kind == TileKind::Lock);
  EXPECT_EQ(static_cast<bool>(board.concreteTiles(1, 2)), k.kind == TileKind::Concrete);
  EXPECT_EQ(static_cast<bool>(board.slimeTiles(1, 2)), k.kind == TileKind::Slime);
}

INSTANTIATE_TEST_SUITE_P(Board, LayoutCell,
                         ::testing::Values(CellKind{TileKind::Blank, false, false},
                                           CellKind{TileKind::Concrete, true, false},
                                           CellKind{TileKind::Slime, true, false},
                                           CellKind{TileKind::Lock, true, true},
                                           CellKind{TileKind::Breakable, true, true},
                                           CellKind{TileKind::Normal, true, true}),
                         [](const auto& param) {
                           return std::string(TileKindName(param.param.kind));
                         });

TEST(Layout, BlankAndConcreteOnOneCellGetsTheTileButNoBackgroundOrPiece) {
  Dealt dealt = Deal(
      {MakeLevel(3, 3, {"R", "G", "B"}, {{0, 0, TileKind::Concrete}, {0, 0, TileKind::Blank}})},
      Seeded());
  EXPECT_TRUE(dealt.board().concreteTiles(0, 0));
  EXPECT_EQ(dealt.board().PieceAt(0, 0), nullptr);
  // Nothing at all has the cell's name, so the concrete tile does not carry it either.
  EXPECT_EQ(dealt.session->runtime().FindByName("( 0, 0 )"), nullptr);
}

TEST(Layout, AnEntryListedTwiceMakesTwoTilesAndTheGridKeepsTheLater) {
  Dealt dealt =
      Deal({MakeLevel(3, 3, {"R", "G", "B"}, {{2, 1, TileKind::Lock}, {2, 1, TileKind::Lock}})},
           Seeded());
  Runtime& rt = dealt.session->runtime();
  // The board has nine cells but only two tiles are found: plain backgrounds are not
  // BackgroundTile objects, obstacles are.
  EXPECT_EQ(rt.FindAll<BackgroundTile>().size(), 2u);
  EXPECT_EQ(dealt.board().lockTiles(2, 1).get(), rt.FindAll<BackgroundTile>().back());
}

// ------------------------------------------------------------------ dealing

TEST(Dealing, ThreeOrMoreColoursNeverStartWithALineForAnySeed) {
  // Forty fixed seeds give forty different but repeatable deals; the hole at (3, 3) puts a gap
  // among the cells that the line check looks at.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Dealt dealt = Deal({MakeLevel(8, 8, {"R", "G", "B"}, {{3, 3, TileKind::Blank}})}, Seeded(seed));
    EXPECT_FALSE(dealt.board().CheckForMatches()) << "seed " << seed;
  }
}

TEST(Dealing, ASingleColourUsesUpTheRedrawsAndKeepsItsLines) {
  Dealt dealt = Deal({MakeLevel(3, 3, {"R"})}, Seeded());
  // Four cells have no two neighbours to their left or below: one draw each. The other five
  // complete a line with every draw: 1 + 100 redraws each.
  EXPECT_EQ(dealt.session->runtime().random().drawCount(), 4 + 5 * 101);
  EXPECT_TRUE(dealt.board().CheckForMatches());
}

TEST(Dealing, AScriptedListDecidesEveryCell) {
  // Column by column, bottom to top: (0,0) R, (0,1) G, (1,0) B, (1,1) R, (2,0) G, (2,1) B.
  Dealt dealt = Deal({MakeLevel(3, 2, {"R", "G", "B"})},
                     std::make_unique<ScriptedRandom>(std::vector<std::int64_t>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(BoardRows(dealt.board()), (std::vector<std::string>{"G R B", "R B G"}));
}

TEST(Dealing, RedrawsWhenTheDrawCompletesALineWithTheTwoCellsBelow) {
  // Column 0 gets R, R, then R again (a line): the redraw gives G.
  Dealt dealt = Deal({MakeLevel(1, 3, {"R", "G"})},
                     std::make_unique<ScriptedRandom>(std::vector<std::int64_t>{0, 0, 0, 1}));
  EXPECT_EQ(BoardRows(dealt.board()), (std::vector<std::string>{"G", "R", "R"}));
}

TEST(Dealing, PiecesStartOffSetRowsAboveAndAreRegisteredAtOnce) {
  LevelAuthoring authored;
  authored.offSet = 5;
  Dealt dealt = Deal({MakeLevel(3, 4, {"R", "G", "B"})}, Seeded(), std::nullopt, authored);
  const Dot* piece = dealt.board().PieceAt(2, 3);
  ASSERT_NE(piece, nullptr);
  // The piece belongs to row 3 but stands at 3 + 5 = 8, while its column, its row and the board's
  // grid already name the final cell.
  EXPECT_EQ(piece->object().position(), (Vec2{2.0f, 8.0f}));
  EXPECT_EQ(piece->column, 2);
  EXPECT_EQ(piece->row, 3);
}

TEST(Dealing, BackgroundAndPieceOfACellShareItsName) {
  Dealt dealt = Deal({MakeLevel(4, 2, {"R", "G", "B"})}, Seeded());
  EXPECT_EQ(dealt.board().PieceAt(3, 0)->object().name(), "( 3, 0 )");
  int named = 0;
  // Each comparison adds 0 or 1, so the sum is the number of objects with that name: one
  // background and one piece.
  for (const auto& o : dealt.session->runtime().objects()) named += o->name() == "( 3, 0 )";
  EXPECT_EQ(named, 2);
}

TEST(MatchesAt, AHoleOrEmptyCellBreaksTheLine) {
  TextBoard text({"R # R .", "R R G R"}, Frozen());
  Board& board = text.board();
  const Object& red = text.At(0, 0)->object();
  // The cell itself holds G. MatchesAt judges the piece passed in, as if it stood there, and not
  // the one on the board.
  EXPECT_TRUE(board.MatchesAt(2, 0, &red));   // two reds to the left
  EXPECT_FALSE(board.MatchesAt(3, 1, &red));  // a hole at (1, 1) between the reds
  EXPECT_FALSE(board.MatchesAt(0, 1, &red));  // only one below
  // The same cell answers true for a red piece, so the missing piece alone makes this false.
  EXPECT_FALSE(board.MatchesAt(2, 0, nullptr));
}

// ------------------------------------------------------------------ the frozen start

TEST(FrozenStart, TheBoardIsPausedAndIgnoresSwipes) {
  TextBoard text({"R G B", "G R G"}, Frozen());
  EXPECT_EQ(text.board().currentState, GameState::pause);
  // Frames run both before and after the swipe, so neither the passing of time nor the input may
  // lift the pause.
  text.Step(20);
  text.Swipe(0, 0, "right");
  text.Step(40);
  EXPECT_EQ(text.Rows(), (std::vector<std::string>{"R G B", "G R G"}));
  EXPECT_EQ(text.board().currentState, GameState::pause);
}

TEST(FrozenStart, ThePauseFlagOverwritesAnyOtherStateOnTheNextFrame) {
  TextBoard text({"R G B", "G R G"});
  text.runtime().Find<PauseManager>()->paused = true;
  // The state is set after the flag, so the pause seen below can only come from the frame that
  // follows: the flag is applied again while the game runs, not just at the start.
  text.board().currentState = GameState::move;
  text.Step();
  EXPECT_EQ(text.board().currentState, GameState::pause);
}

}  // namespace
}  // namespace m3
