/*
 * Copies the scene board into flat arrays that rules can work on, and keeps each cell's piece
 * beside them so an answer can be shown on the scene. The tile pass fills holes and obstacles, the
 * piece pass colours, bombs, marks and target cells. Both walk the cells in the same order, so one
 * index means the same cell in every array. Storage is reused while the board keeps its size and
 * rebuilt when it changes.
 */
#include "board/SceneModel.h"

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

namespace {

// 0 for no tile; a tile on the grid counts as there even when a preset gave it no hit points.
// Most cells hold none, which is told at once.
[[gnu::always_inline]] inline int HitPoints(const TileRef& entry) {
  const BackgroundTile* tile = entry.get();
  if (tile == nullptr) return 0;
  return tile->hitPoints > 0 ? tile->hitPoints : 1;
}

}  // namespace

std::uint8_t BombFlags(const Dot& piece) {
  std::uint8_t bombs = 0;
  if (piece.isRowBomb) bombs |= BoardModel::kRowBomb;
  if (piece.isColumnBomb) bombs |= BoardModel::kColumnBomb;
  if (piece.isAdjacentBomb) bombs |= BoardModel::kAdjacentBomb;
  if (piece.isColorBomb) bombs |= BoardModel::kColorBomb;
  return bombs;
}

// The pieces array takes its length from the model, which is declared first and so built first.
// The model must come out at the size SizedFor expects, or ReadPieces would construct another
// snapshot without end.
SceneModel::SceneModel(const Board& board)
    : model(board.width, board.height), pieces(model.colours.size(), nullptr) {
  ReadTiles(board);
  ReadPieces(board);
}

bool SceneModel::SizedFor(const Board& board) const {
  // A board with either side at 0 or less counts as 0 x 0, so 5 x 0 matches an empty model.
  const bool sized = board.width > 0 && board.height > 0;
  return model.width == (sized ? board.width : 0) && model.height == (sized ? board.height : 0) &&
         pieces.size() == model.colours.size();
}

void SceneModel::Read(const Board& board) {
  if (!SizedFor(board)) {
    *this = SceneModel(board);
    return;
  }
  ReadTiles(board);
  ReadPieces(board);
}

// Cells are read in the model's order (column-major, as the board's grids), each array written
// through its own pointer.
void SceneModel::ReadTiles(const Board& board) {
  std::uint8_t* blank = model.blank.data();
  int* breakable = model.breakable.data();
  int* lock = model.lock.data();
  int* concrete = model.concrete.data();
  int* slime = model.slime.data();
  std::size_t cell = 0;
  for (int c = 0; c < model.width; ++c) {
    for (int r = 0; r < model.height; ++r, ++cell) {
      blank[cell] = board.blankSpaces(c, r) ? 1 : 0;
      breakable[cell] = HitPoints(board.breakableTiles(c, r));
      lock[cell] = HitPoints(board.lockTiles(c, r));
      concrete[cell] = HitPoints(board.concreteTiles(c, r));
      slime[cell] = HitPoints(board.slimeTiles(c, r));
    }
  }
}

void SceneModel::ReadPieces(const Board& board) {
  // After a change of size the old holes and obstacles no longer fit, so even this pieces-only
  // read rebuilds everything.
  if (!SizedFor(board)) {
    *this = SceneModel(board);
    return;
  }
  Dot** found = pieces.data();
  std::uint32_t* colours = model.colours.data();
  std::uint8_t* bombs = model.bombs.data();
  std::uint8_t* matched = model.matched.data();
  int* headedColumn = model.headedColumn.data();
  int* headedRow = model.headedRow.data();
  std::size_t cell = 0;
  for (int c = 0; c < model.width; ++c) {
    for (int r = 0; r < model.height; ++r, ++cell) {
      Dot* piece = board.PieceAt(c, r);
      found[cell] = piece;
      if (piece == nullptr) {
        // The storage is reused, so an empty cell must overwrite what the last piece left; it is
        // headed for itself.
        colours[cell] = 0;
        bombs[cell] = 0;
        matched[cell] = 0;
        headedColumn[cell] = c;
        headedRow[cell] = r;
        continue;
      }
      // The shift by one keeps 0 for an empty cell: tag id 0 is stored as 1.
      colours[cell] = piece->object().tag().id() + 1;
      bombs[cell] = BombFlags(*piece);
      matched[cell] = piece->isMatched ? 1 : 0;
      // The piece's own target, which may differ from the cell it was found in.
      headedColumn[cell] = piece->column;
      headedRow[cell] = piece->row;
    }
  }
}

}  // namespace m3
