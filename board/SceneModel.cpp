#include "board/SceneModel.h"

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

namespace {

// 0 for no tile; a tile on the grid counts as there even when a preset gave it no hit points.
int HitPoints(const Grid<TileRef>& grid, int column, int row) {
  const BackgroundTile* tile = grid(column, row).get();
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

SceneModel::SceneModel(const Board& board)
    : model(board.width, board.height), pieces(model.colours.size(), nullptr) {
  ReadTiles(board);
  ReadPieces(board);
}

bool SceneModel::SizedFor(const Board& board) const {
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

void SceneModel::ReadTiles(const Board& board) {
  for (int c = 0; c < model.width; ++c) {
    for (int r = 0; r < model.height; ++r) {
      const auto cell = static_cast<std::size_t>(model.Cell(c, r));
      model.blank[cell] = board.blankSpaces(c, r) ? 1 : 0;
      model.breakable[cell] = HitPoints(board.breakableTiles, c, r);
      model.lock[cell] = HitPoints(board.lockTiles, c, r);
      model.concrete[cell] = HitPoints(board.concreteTiles, c, r);
      model.slime[cell] = HitPoints(board.slimeTiles, c, r);
    }
  }
}

void SceneModel::ReadPieces(const Board& board) {
  if (!SizedFor(board)) {
    *this = SceneModel(board);
    return;
  }
  for (int c = 0; c < model.width; ++c) {
    for (int r = 0; r < model.height; ++r) {
      const auto cell = static_cast<std::size_t>(model.Cell(c, r));
      Dot* piece = board.PieceAt(c, r);
      pieces[cell] = piece;
      if (piece == nullptr) {
        model.colours[cell] = 0;
        model.bombs[cell] = 0;
        model.matched[cell] = 0;
        model.headedColumn[cell] = c;
        model.headedRow[cell] = r;
        continue;
      }
      model.colours[cell] = piece->object().tag().id() + 1;
      model.bombs[cell] = BombFlags(*piece);
      model.matched[cell] = piece->isMatched ? 1 : 0;
      model.headedColumn[cell] = piece->column;
      model.headedRow[cell] = piece->row;
    }
  }
}

}  // namespace m3
