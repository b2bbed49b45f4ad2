#include "harness/ModelSketch.h"

#include <algorithm>

#include "board/PlayModel.h"

namespace m3 {

namespace {

int ColourIndex(std::vector<std::string>& colours, const std::string& tag) {
  auto found = std::find(colours.begin(), colours.end(), tag);
  if (found != colours.end()) return static_cast<int>(found - colours.begin());
  colours.push_back(tag);
  return static_cast<int>(colours.size()) - 1;
}

SketchCell::Bomb BombOf(std::uint8_t bombs) {
  if ((bombs & BoardModel::kColorBomb) != 0) return SketchCell::kColour;
  if ((bombs & BoardModel::kRowBomb) != 0) return SketchCell::kRow;
  if ((bombs & BoardModel::kColumnBomb) != 0) return SketchCell::kColumn;
  if ((bombs & BoardModel::kAdjacentBomb) != 0) return SketchCell::kAdjacent;
  return SketchCell::kNone;
}

}  // namespace

BoardSketch SketchOfModel(const PlayModel& model) {
  BoardSketch sketch;
  sketch.width = model.width();
  sketch.height = model.height();
  for (const Tag& dealt : model.dealt()) {
    sketch.dealt.push_back(ColourIndex(sketch.colours, dealt.str()));
  }
  const BoardModel& board = model.View();
  sketch.cells.resize(static_cast<std::size_t>(sketch.width * sketch.height));
  // Each tag's colour index, by tag, as they are met.
  std::vector<std::pair<std::uint32_t, int>> known;
  auto colourOf = [&](const Tag& tag) {
    for (const auto& [id, index] : known) {
      if (id == tag.id()) return index;
    }
    const int index = ColourIndex(sketch.colours, tag.str());
    known.emplace_back(tag.id(), index);
    return index;
  };
  for (int c = 0; c < sketch.width; ++c) {
    for (int r = 0; r < sketch.height; ++r) {
      const auto i = static_cast<std::size_t>(board.Cell(c, r));
      SketchCell& cell = sketch.at(c, r);
      cell.blank = board.blank[i] != 0;
      cell.locked = board.lock[i] != 0;
      cell.breakable = board.breakable[i];
      cell.concrete = board.concrete[i];
      cell.slime = board.slime[i];
      const int id = model.PieceAt(c, r);
      if (id < 0) continue;
      cell.bomb = BombOf(board.bombs[i]);
      if (cell.bomb != SketchCell::kColour) {
        cell.colour = colourOf(model.piece(id).tag);
      }
    }
  }
  for (const BlankGoal& goal : model.goals()) {
    sketch.goals.push_back(
        {goal.matchValue, std::max(0, goal.numberNeeded - goal.numberCollected)});
  }
  return sketch;
}

}  // namespace m3
