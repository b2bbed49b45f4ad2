/*
 * Builds the bots' board sketch from a PlayModel, cell by cell and goal by goal. Each cell draws
 * on the model's flat board view for its obstacles and bomb flags, and on the piece lookup for its
 * colour. The bomb flags go through a table worked out at compile time.
 */
#include "harness/ModelSketch.h"

#include <algorithm>
#include <array>

#include "board/PlayModel.h"
#include "harness/SketchColours.h"

namespace m3 {

namespace {

// The order of the tests settles a piece with several flags: colour and row together give kColour.
constexpr SketchCell::Bomb BombOfFlags(unsigned bombs) {
  if ((bombs & BoardModel::kColorBomb) != 0) return SketchCell::kColour;
  if ((bombs & BoardModel::kRowBomb) != 0) return SketchCell::kRow;
  if ((bombs & BoardModel::kColumnBomb) != 0) return SketchCell::kColumn;
  if ((bombs & BoardModel::kAdjacentBomb) != 0) return SketchCell::kAdjacent;
  return SketchCell::kNone;
}

// The bomb of every combination of the four flags, looked up for each cell.
constexpr auto kBombOfFlags = [] {
  std::array<SketchCell::Bomb, 16> bombs{};
  for (unsigned flags = 0; flags < bombs.size(); ++flags) bombs[flags] = BombOfFlags(flags);
  return bombs;
}();

SketchCell::Bomb BombOf(std::uint8_t bombs) {
  // Masking drops bits other than the four bomb flags, and the assertion keeps the largest index
  // inside the 16 entries.
  constexpr unsigned kFlags = BoardModel::kColorBomb | BoardModel::kRowBomb |
                              BoardModel::kColumnBomb | BoardModel::kAdjacentBomb;
  static_assert(kFlags < kBombOfFlags.size());
  return kBombOfFlags[bombs & kFlags];
}

}  // namespace

BoardSketch SketchOfModel(const PlayModel& model) {
  BoardSketch sketch;
  SketchOfModel(model, sketch);
  return sketch;
}

void SketchOfModel(const PlayModel& model, BoardSketch& sketch) {
  sketch.width = model.width();
  sketch.height = model.height();
  sketch.refused.clear();
  {
    // Dealt tags and piece tags are numbered through the same object, so the numbers in both lists
    // can be compared.
    SketchColours colours(sketch.colours);
    sketch.dealt.clear();
    for (const Tag& dealt : model.dealt()) sketch.dealt.push_back(colours.IndexOf(dealt));
    const BoardModel& board = model.View();
    // With height 9, column 2, row 3 is cell 2 * 9 + 3 = 21, which is where the running index
    // stands there.
    sketch.cells.resize(static_cast<std::size_t>(sketch.width * sketch.height));
    // The model's cells are in the sketch's order: column by column, each from the bottom.
    std::size_t i = 0;
    for (int c = 0; c < sketch.width; ++c) {
      for (int r = 0; r < sketch.height; ++r, ++i) {
        SketchCell& cell = sketch.cells[i];
        cell.blank = board.blank[i] != 0;
        cell.locked = board.lock[i] != 0;
        cell.breakable = board.breakable[i];
        cell.concrete = board.concrete[i];
        cell.slime = board.slime[i];
        const int id = model.PieceAt(c, r);
        cell.bomb = id < 0 ? SketchCell::kNone : BombOf(board.bombs[i]);
        // An empty cell and a colour bomb both get -1; the bomb field tells them apart.
        cell.colour =
            id < 0 || cell.bomb == SketchCell::kColour ? -1 : colours.IndexOf(model.piece(id).tag);
      }
    }
  }
  sketch.goals.resize(model.goals().size());
  for (std::size_t g = 0; g < sketch.goals.size(); ++g) {
    const BlankGoal& goal = model.goals()[g];
    sketch.goals[g].tag = goal.matchValue;
    // A goal collected past its need, say 12 of 10, has 0 remaining rather than -2.
    sketch.goals[g].remaining = std::max(0, goal.numberNeeded - goal.numberCollected);
  }
}

}  // namespace m3
