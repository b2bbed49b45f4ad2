#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "harness/LevelPlayer.h"

namespace m3 {

class Board;
class GoalManager;

// A plain copy of what a player sees on the board when it is handed back: colours, bombs,
// obstacles and what the goals still need. The bots weigh their swipes on it, and the planner
// plays whole turns ahead on it, so it also knows roughly how a turn unfolds: lines clear, bombs
// sweep, obstacles take hits, pieces fall and new ones drop in.
struct SketchCell {
  enum Bomb : std::uint8_t { kNone, kRow, kColumn, kAdjacent, kColour };
  int colour = -1;  // index into the sketch's colours, -1 for no piece; a colour bomb has none
  Bomb bomb = kNone;
  bool blank = false;
  bool locked = false;
  int breakable = 0;  // hit points left
  int concrete = 0;
  int slime = 0;
  [[nodiscard]] bool piece() const { return colour >= 0 || bomb == kColour; }
  [[nodiscard]] bool fillable() const { return !blank && concrete == 0 && slime == 0; }
};

// The goal tag that counts colour bombs (made or cleared).
inline constexpr char kColourBombGoal[] = "Color Bomb";

struct SketchGoal {
  std::string tag;
  int remaining = 0;
};

// What one turn did on the sketch.
struct TurnEffect {
  int goalGain = 0;  // items that counted towards goals not yet met
  int cleared = 0;   // pieces cleared
};

class BoardSketch {
 public:
  static BoardSketch Of(const Board& board, const GoalManager* goals);

  int width = 0;
  int height = 0;
  std::vector<SketchCell> cells;     // cell (c, r) at c * height + r
  std::vector<std::string> colours;  // each colour's tag
  std::vector<int> dealt;            // the colours refills draw from, as listed by the level
  std::vector<SketchGoal> goals;
  // Swaps the board has refused since it was last handed back: Swaps() leaves them out.
  std::vector<Swipe> refused;

  [[nodiscard]] SketchCell& at(int c, int r) { return cells[Index(c, r)]; }
  [[nodiscard]] const SketchCell& at(int c, int r) const { return cells[Index(c, r)]; }
  [[nodiscard]] bool GoalsMet() const;

  // The swaps the board would take, each once (towards the right or up), in board order.
  [[nodiscard]] std::vector<Swipe> Swaps() const;
  // The same, found by a trial swap of each pair of pieces and a look along its lines.
  [[nodiscard]] std::vector<Swipe> SwapsByTrial() const;
  // The first clearing of a swap, without falling or refills: what a player can see coming.
  // Played on a copy of the sketch; SwapPreview answers the same for many swaps more cheaply.
  [[nodiscard]] TurnEffect Preview(const Swipe& swap) const;
  // The whole turn: the swap, its clearing, then falls, refills from `refills` and cascades.
  TurnEffect Play(const Swipe& swap, std::mt19937_64& refills);

 private:
  [[nodiscard]] std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(c * height + r);
  }
  [[nodiscard]] bool SameColour(int c, int r, int colour) const;
  void Exchange(const Swipe& swap);
  TurnEffect FirstClearing(const Swipe& swap);
  // Marks the cells in lines of three or more; given the swap, finds the cell that becomes a bomb
  // and its kind.
  void Lines(const Swipe* swap, int* bombCell, SketchCell::Bomb* bombKind,
             std::vector<char>& marked) const;
  bool MarkLinesByBits(std::vector<char>& marked) const;
  void MarkLinesByRuns(std::vector<char>& marked) const;
  void Sweep(std::vector<char>& marked) const;
  TurnEffect Clear(std::vector<char>& marked, int bombCell, SketchCell::Bomb bombKind);
  [[nodiscard]] bool Wants(const std::string& tag) const;
  int Count(const std::string& tag, int amount);
  void Collapse(std::mt19937_64& refills);
};

}  // namespace m3
