/*
 * Takes a level's values, builds the grids, obstacles and pieces from them, and keeps the pair of
 * the current swap. Awake copies the level record over the board's own fields, and Start then
 * sizes the grids from the resulting width and height, so the choice has to come first. Blanks and
 * obstacles are placed before the cells are filled, because filling looks them up to decide what a
 * cell gets. Every new piece goes through CreatePiece, which enters it in allDots.
 */
#include "board/Board.h"

#include <string>

#include "board/BackgroundTile.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "board/LevelPreference.h"
#include "board/SceneModel.h"
#include "platform/Runtime.h"

namespace m3 {

namespace {

// Column 3, row 5 gives "( 3, 5 )". A cell's tile and its first piece share this name.
std::string CellName(int column, int row) {
  return "( " + std::to_string(column) + ", " + std::to_string(row) + " )";
}

}  // namespace

void Board::Awake() { ChooseLevel(); }

void Board::ChooseLevel() {
  Preferences& preferences = runtime().preferences();
  // Without the saved key, level keeps the value the board already has.
  if (preferences.HasKey(kCurrentLevelKey)) level = preferences.GetInt(kCurrentLevelKey);
  const Level* chosen = levelRecord();
  if (chosen == nullptr) {
    // A damaged preference or a gap in the world file: play the board's own values, and say so.
    runtime().log().Warning("Level index " + std::to_string(level) +
                            " names no level of the world: the board keeps its own values");
    return;
  }
  width = chosen->width;
  height = chosen->height;
  dots = chosen->dots;
  scoreGoals = chosen->scoreGoals;
  boardLayout = chosen->boardLayout;
}

// Null without a world, so callers must check the result as ChooseLevel does.
Level* Board::levelRecord() const { return world ? world->At(level) : nullptr; }

void Board::Start() {
  breakableTiles = Grid<TileRef>(width, height);
  lockTiles = Grid<TileRef>(width, height);
  concreteTiles = Grid<TileRef>(width, height);
  slimeTiles = Grid<TileRef>(width, height);
  blankSpaces = Grid<bool>(width, height);
  allDots = Grid<PieceSlot>(width, height);
  // SetUp indexes the grids without resizing them, so all six must exist at the final size by now.
  SetUp();
  currentState = GameState::pause;
  // Sent last, so listeners find the board filled and its state already set.
  events.started();
}

void Board::Update() {
  // This only enters the pause. When Paused() turns false, the state stays as it is until
  // something else changes it.
  if (events.Paused()) currentState = GameState::pause;
}

// ------------------------------------------------------------------ setup

void Board::SetUp() {
  // A preset replaces boardLayout altogether; the two are not merged.
  if (preset) {
    ApplyPresetLayout();
  } else {
    GenerateBlankSpaces();
    GenerateBreakableTiles();
    GenerateLockTiles();
    GenerateConcreteTiles();
    GenerateSlimeTiles();
  }
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) SetUpCell(column, row);
  }
}

void Board::GenerateBlankSpaces() {
  for (const TileType& tile : boardLayout) {
    if (tile.tileKind == TileKind::Blank && blankSpaces.Contains(tile.x, tile.y)) {
      blankSpaces(tile.x, tile.y) = true;
    }
  }
}

void Board::GenerateBreakableTiles() {
  GenerateTiles(TileKind::Breakable, breakableTilePrefab, breakableTiles);
}
void Board::GenerateLockTiles() { GenerateTiles(TileKind::Lock, lockTilePrefab, lockTiles); }
void Board::GenerateConcreteTiles() {
  GenerateTiles(TileKind::Concrete, concreteTilePrefab, concreteTiles);
}
void Board::GenerateSlimeTiles() { GenerateTiles(TileKind::Slime, slimePiecePrefab, slimeTiles); }

void Board::GenerateTiles(TileKind kind, const Template& prefab, Grid<TileRef>& grid) {
  for (const TileType& tile : boardLayout) {
    // The loader refuses layouts outside the board; authored layouts get the same guard here.
    if (tile.tileKind == kind && grid.Contains(tile.x, tile.y)) {
      // No hit points are passed, so the tile keeps those of its template.
      PlaceTile(tile.x, tile.y, prefab, grid, std::nullopt);
    }
  }
}

void Board::PlaceTile(int column, int row, const Template& prefab, Grid<TileRef>& grid,
                      std::optional<int> hitPoints) {
  Object& tile =
      runtime().Create(prefab, Vec2{static_cast<float>(column), static_cast<float>(row)});
  BackgroundTile* part = tile.Get<BackgroundTile>();
  // A template without the part gets one here, with the default of 1 hit point unless the caller
  // gives a number.
  if (part == nullptr) part = &tile.Add<BackgroundTile>();
  if (hitPoints) part->hitPoints = *hitPoints;
  // The tile reports its wearing out through this reference; without it the removal would go
  // uncounted.
  part->board = RefTo(this);
  grid(column, row) = part->RefTo(part);
}

void Board::ApplyPresetLayout() {
  const Grid<PresetCell>& cells = preset->cells;
  // Visits the cells that lie both on the board and in the preset. Where the preset is smaller,
  // the remaining cells get no blanks or obstacles from it.
  auto pass = [&](auto&& act) {
    for (int column = 0; column < width; ++column) {
      for (int row = 0; row < height; ++row) {
        if (cells.Contains(column, row)) act(column, row, cells(column, row));
      }
    }
  };
  pass([&](int c, int r, const PresetCell& cell) { blankSpaces(c, r) = cell.blank; });
  auto tiles = [&](PresetObstacle PresetCell::*which, const Template& prefab, Grid<TileRef>& grid) {
    pass([&](int c, int r, const PresetCell& cell) {
      const PresetObstacle& obstacle = cell.*which;
      if (obstacle.present) PlaceTile(c, r, prefab, grid, obstacle.hitPoints);
    });
  };
  tiles(&PresetCell::breakable, breakableTilePrefab, breakableTiles);
  tiles(&PresetCell::lock, lockTilePrefab, lockTiles);
  tiles(&PresetCell::concrete, concreteTilePrefab, concreteTiles);
  tiles(&PresetCell::slime, slimePiecePrefab, slimeTiles);
}

void Board::SetUpCell(int column, int row) {
  if (blankSpaces(column, row)) return;
  const Vec2 cell{static_cast<float>(column), static_cast<float>(row)};
  Object& tile = runtime().Create(tilePrefab, cell, &object());
  tile.SetName(CellName(column, row));
  // The cell has its background tile by now but gets no piece, since concrete and slime fill it.
  // Breakable and lock tiles do not stop a piece from being made.
  if (concreteTiles(column, row) || slimeTiles(column, row)) return;

  // Only the drawn position is raised: with an offSet of 20, the piece for row 2 starts at y = 22
  // while its Dot already holds row 2.
  const Vec2 above{cell.x, cell.y + static_cast<float>(offSet)};  // no int overflow near the limit
  if (preset) {
    if (!preset->cells.Contains(column, row)) return;
    const PresetCell& given = preset->cells(column, row);
    // A preset cell without a piece stays empty; nothing is drawn at random for it.
    if (!given.piece) return;
    const Template* from = TemplateForTag(*given.piece);
    if (from == nullptr) return;
    Template tagged = *from;
    // TemplateForTag may fall back to the first template, whose tag differs from the one asked
    // for. The tag is set on a copy, so dots stays unchanged.
    tagged.tag = Tag(*given.piece);
    Object& piece =
        CreatePiece(tagged, column, row, preset->piecesOnCells ? cell : above, &object());
    piece.SetName(CellName(column, row));
    const BombKind bomb = given.bomb;
    Dot* dot = piece.Get<Dot>();
    if (bomb != BombKind::None && dot != nullptr) {
      // The start step clears the template's bomb flags, so the bomb is made after it.
      dot->afterStart = [bomb](Dot& made) {
        switch (bomb) {
          case BombKind::Row:
            made.MakeRowBomb();
            break;
          case BombKind::Column:
            made.MakeColumnBomb();
            break;
          case BombKind::Adjacent:
            made.MakeAdjacentBomb();
            break;
          case BombKind::Color:
            made.MakeColorBomb();
            break;
          case BombKind::None:
            break;
        }
      };
    }
    return;
  }
  if (dots.empty()) return;  // the loader refuses such levels; authored boards get a guard
  const int chosen = DrawTemplate(column, row, "SetUp");
  Object& piece =
      CreatePiece(dots[static_cast<std::size_t>(chosen)], column, row, above, &object());
  piece.SetName(CellName(column, row));
}

const Template* Board::TemplateForTag(const std::string& tag) const {
  const Tag wanted(tag);
  for (const Template& t : dots) {
    if (t.tag == wanted) return &t;
  }
  // A colour bomb is made from any piece: its colour is replaced by "Color Bomb".
  return dots.empty() ? nullptr : &dots.front();
}

// Returns an index into dots, so drawColours_ must keep the same order and length. Tag ids 4 and 7
// become colours 5 and 8, and a result of 1 means the second template. The pieces are read again
// on each call because setup adds one between draws.
int Board::DrawTemplate(int column, int row, const char* site) {
  drawColours_.clear();
  for (const Template& from : dots) drawColours_.push_back(from.tag.id() + 1);
  drawnOn_.ReadPieces(*this);
  return DrawColour(drawnOn_.model, column, row, drawColours_, runtime().random(), site);
}

// The row and column are the piece's place in the grid, while the position passed in is only where
// it appears. The cell must lie inside allDots, and an earlier entry there is replaced without its
// object being destroyed.
Object& Board::CreatePiece(const Template& from, int column, int row, Vec2 at, Object* parent) {
  Object& piece = runtime().Create(from, at, parent);
  Dot* dot = piece.Get<Dot>();
  if (dot == nullptr) dot = &piece.Add<Dot>();
  dot->row = row;
  dot->column = column;
  dot->board = RefTo(this);
  // The piece gets both helpers as the board holds them at this moment.
  dot->hintManager = hintManager;
  dot->findMatches = findMatches;
  allDots(column, row) = dot->ref();
  return piece;
}

bool Board::MatchesAt(int column, int row, const Object* piece) const {
  return piece != nullptr && MatchesTagAt(column, row, piece->tag());
}

bool Board::MatchesTagAt(int column, int row, Tag tag) const {
  // Builds a model of the whole board for each call. The + 1 must agree with DrawTemplate, or the
  // same tag would stand for two different colours.
  return SceneModel(*this).model.LinesUpAt(column, row, tag.id() + 1);
}

// ------------------------------------------------------------------ the swap pair

void Board::SetCurrentDot(Dot* dot) {
  currentDot = dot != nullptr ? dot->ref() : PieceRef();
  // Records that a dot was given, whatever the reference resolves to later.
  currentDotSet_ = dot != nullptr;
  // The partner is taken once, at this moment; a later change of the dot's other() is not
  // followed.
  Dot* partner = dot != nullptr ? dot->other() : nullptr;
  currentPartner_ = partner != nullptr ? partner->ref() : PieceRef();
}

// All three fields are reset together, so no partner is left behind without its dot.
void Board::ClearCurrentDot() {
  currentDot = {};
  currentPartner_ = {};
  currentDotSet_ = false;
}

}  // namespace m3
