#include "harness/ModelSketch.h"

#include <algorithm>
#include <array>

#include "board/PlayModel.h"

namespace m3 {

namespace {

SketchCell::Bomb BombOf(std::uint8_t bombs) {
  if ((bombs & BoardModel::kColorBomb) != 0) return SketchCell::kColour;
  if ((bombs & BoardModel::kRowBomb) != 0) return SketchCell::kRow;
  if ((bombs & BoardModel::kColumnBomb) != 0) return SketchCell::kColumn;
  if ((bombs & BoardModel::kAdjacentBomb) != 0) return SketchCell::kAdjacent;
  return SketchCell::kNone;
}

// The sketch's colours as they are met, written over the ones it held so that their room is kept.
class ColourList {
 public:
  explicit ColourList(std::vector<std::string>& colours) : colours_(colours) { byTag_.fill(-1); }
  ~ColourList() { colours_.resize(named_); }
  ColourList(const ColourList&) = delete;
  ColourList& operator=(const ColourList&) = delete;

  int IndexOf(const Tag& tag) {
    const std::uint32_t id = tag.id();
    if (id < byTag_.size() && byTag_[id] >= 0) return byTag_[id];
    const std::string& text = tag.str();
    const auto end = colours_.begin() + static_cast<std::ptrdiff_t>(named_);
    auto found = std::find(colours_.begin(), end, text);
    int index = static_cast<int>(found - colours_.begin());
    if (found == end) {
      if (named_ < colours_.size()) {
        colours_[named_] = text;
      } else {
        colours_.push_back(text);
      }
      index = static_cast<int>(named_++);
    }
    if (id < byTag_.size()) byTag_[id] = index;
    return index;
  }

 private:
  std::vector<std::string>& colours_;
  std::size_t named_ = 0;
  std::array<int, 256> byTag_{};  // each tag's index, by tag id, once met
};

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
    ColourList colours(sketch.colours);
    sketch.dealt.clear();
    for (const Tag& dealt : model.dealt()) sketch.dealt.push_back(colours.IndexOf(dealt));
    const BoardModel& board = model.View();
    sketch.cells.assign(static_cast<std::size_t>(sketch.width * sketch.height), SketchCell{});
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
        if (cell.bomb != SketchCell::kColour) cell.colour = colours.IndexOf(model.piece(id).tag);
      }
    }
  }
  sketch.goals.resize(model.goals().size());
  for (std::size_t g = 0; g < sketch.goals.size(); ++g) {
    const BlankGoal& goal = model.goals()[g];
    sketch.goals[g].tag = goal.matchValue;
    sketch.goals[g].remaining = std::max(0, goal.numberNeeded - goal.numberCollected);
  }
}

}  // namespace m3
