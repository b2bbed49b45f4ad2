#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/MoveSearch.h"

namespace m3 {

class Random;

// The board as a plain value: what the rules read, cell by cell, column-major (cell
// `column * height + row`, row 0 at the bottom). The scene's Board keeps its objects; a rule
// function reads this value and says what happens, and the scene shows it.
struct BoardModel {
  // A piece's bombs, as flags.
  static constexpr std::uint8_t kRowBomb = 1;
  static constexpr std::uint8_t kColumnBomb = 2;
  static constexpr std::uint8_t kAdjacentBomb = 4;
  static constexpr std::uint8_t kColorBomb = 8;

  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colours;  // the piece's tag id + 1; 0 for no piece
  std::vector<std::uint8_t> bombs;
  std::vector<std::uint8_t> matched;  // marked for the next clearing
  // Where each cell's piece is headed: its cell, except in the frame of a swap, when the scene's
  // grid still names the two pieces on the cells they are leaving.
  std::vector<int> headedColumn;
  std::vector<int> headedRow;
  std::vector<std::uint8_t> blank;  // a hole
  std::vector<int> breakable;       // hit points, 0 for none; the same for the rest
  std::vector<int> lock;
  std::vector<int> concrete;
  std::vector<int> slime;

  BoardModel() = default;
  BoardModel(int width, int height);
  // From the text form of a board (docs/scenario-format.md), top row first, e.g.
  // BoardModel::FromText({"R G B", "B # Y", "R L:G C"}); nothing when a token does not parse.
  static std::optional<BoardModel> FromText(const std::vector<std::string>& rows);

  [[nodiscard]] int Cell(int column, int row) const { return column * height + row; }
  [[nodiscard]] bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width && row < height;
  }
  [[nodiscard]] std::uint32_t ColourAt(int column, int row) const {
    return colours[static_cast<std::size_t>(Cell(column, row))];
  }
  // A piece may stand here: no hole, concrete or slime.
  [[nodiscard]] bool Fillable(int cell) const {
    const auto at = static_cast<std::size_t>(cell);
    return blank[at] == 0 && concrete[at] == 0 && slime[at] == 0;
  }
  // A piece of `colour` here would stand on the end of a line: the two cells to its left, or the
  // two below it, hold that colour.
  [[nodiscard]] bool LinesUpAt(int column, int row, std::uint32_t colour) const;
};

// What one look for lines finds: the pieces to mark for clearing (lines, and what the bombs in
// them set off) and, in the order the look meets them, the pieces of the lines themselves (a
// piece may be met more than once).
struct LineScan {
  std::vector<int> marked;  // cells, each once, in the order they were first marked
  std::vector<int> met;     // cells of lines, in meeting order, repeats kept
};

// Every cell is looked at once, column by column from row 0: a piece with a piece of its colour
// on both sides (left and right, then above and below) makes a line of three; each row, column
// or adjacent bomb among the three sets off its row, column or the nine cells around it, and a
// row or column is swept once per look, so crossing row and column bombs stop.
LineScan ScanForLines(const BoardModel& board);

// Which bomb a clearing's listed pieces make: for each piece in list order, the others of its
// colour in its column and in its row. Five in a line (four others) make a colour bomb (type 1),
// an L or T (two and two) an adjacent bomb (2), four in a line (three others) a row or column
// bomb (3); the first piece that decides one decides it. Type 0 and index -1: no bomb.
struct ListedPiece {
  std::uint32_t colour;
  int column;
  int row;
};
struct MatchShape {
  int type = 0;
  int index = -1;  // the listed piece that decided it: its colour is the bomb's
};
MatchShape ShapeOfMatches(const std::vector<ListedPiece>& listed);

// Where slime on (column, row) would spread: towards a piece right, left, above or below, in that
// order, never from the edge columns rightwards nor from the edge rows up or down (dx, dy; 0, 0
// for nowhere).
std::pair<int, int> SlimeDirection(const BoardModel& board, int column, int row);

// Slime growth: up to 200 times a cell is drawn (never the last column or the top row); the first
// slime cell drawn that can spread covers the piece next to it. Answers the cell covered (-1 for
// none) and the log lines the growth writes.
struct SlimeGrowth {
  int cell = -1;
  std::vector<std::string> log;
};
SlimeGrowth GrowSlime(const BoardModel& board, Random& random);

// The clearing of every marked piece, column by column from row 0. Each one hits, in this order,
// the breakable tile and the lock on its cell, then the concrete and then the slime on the cells
// left, right, below and above it; an obstacle whose hit points run out goes at once. The pieces
// leave the board; answers each with the obstacles it hit, in order.
enum class ObstacleKind { Breakable, Lock, Concrete, Slime };
struct ObstacleHit {
  ObstacleKind kind;
  int cell;
};
struct ClearedPiece {
  int cell;
  std::vector<ObstacleHit> hits;
};
std::vector<ClearedPiece> ClearMarked(BoardModel& board);

// The collapse: every fillable cell without a piece, column by column from row 0, takes the first
// piece above it in its column (past holes and obstacles). Each fall in that order; the model is
// left with the fallen pieces on their new cells.
struct Fall {
  int column;
  int fromRow;
  int toRow;
};
std::vector<Fall> Collapse(BoardModel& board);

// One draw of a new piece for a cell: a colour index into `colours`, drawn again, up to 100
// times, while it would end a line (what setup and the refill do; `site` names the draws).
int DrawColour(const BoardModel& board, int column, int row,
               const std::vector<std::uint32_t>& colours, Random& random, const char* site);

// The refill: every fillable cell without a piece, column by column from row 0, gets a new piece
// (DrawColour, "RefillBoard"), which later draws see. Answers (cell, colour index) in that order;
// the model holds the new pieces.
std::vector<std::pair<int, int>> Refill(BoardModel& board,
                                        const std::vector<std::uint32_t>& colours, Random& random);

// The shuffle's deal of `deck` (the colours of the board's pieces) onto the board: every fillable
// cell, column by column from row 0, draws a piece of what is left at random ("ShuffleBoard"),
// drawing again, up to 100 times, while it would stand on the end of a line with what is dealt
// so far; the piece drawn leaves the deck, and once the deck is empty the cells left stay empty.
// Answers, by cell, the index in `deck` of the piece dealt there (-1 for none); what the deck
// still holds at the end is left out.
std::vector<int> DealShuffle(const BoardModel& board, const std::vector<std::uint32_t>& deck,
                             Random& random);
// The same into `placed`, whose room is kept from one deal to the next.
void DealShuffle(const BoardModel& board, const std::vector<std::uint32_t>& deck, Random& random,
                 std::vector<int>& placed);

}  // namespace m3
