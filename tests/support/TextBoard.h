#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "harness/LevelSession.h"

namespace m3 {

struct TextBoardOptions {
  // The level's colours; empty: the colour words of the board, in the order they first appear.
  std::vector<std::string> colours;
  LevelAuthoring authored;
  EndGameRequirements requirements{GameType::Moves, 30};
  // A level without goals is won at the first cleared piece; this one goal is never met.
  std::vector<BlankGoal> goals{BlankGoal{999, 0, "", "(nothing)"}};
  // Scripted draws; without them a seeded generator.
  std::optional<std::vector<std::int64_t>> random;
  std::uint64_t seed = 1;
  bool startMove = true;
  FrameTime frameTime{1, 60};
};

// Options for a board that starts as after scene start: frozen, pieces above their cells.
inline TextBoardOptions Frozen() {
  TextBoardOptions options;
  options.startMove = false;
  return options;
}

// A level scene whose board is drawn as text, top row first, in the tokens of the scenario
// format ("R G B", "# L:R C2", "R- *"), started headless.
class TextBoard {
 public:
  explicit TextBoard(const std::vector<std::string>& rows, TextBoardOptions options = {});

  [[nodiscard]] Runtime& runtime() { return session_->runtime(); }
  [[nodiscard]] Board& board() { return *session_->board(); }
  [[nodiscard]] Dot* At(int column, int row) { return board().PieceAt(column, row); }
  [[nodiscard]] std::vector<std::string> Rows() { return BoardRows(board()); }
  [[nodiscard]] const std::shared_ptr<Level>& level() const { return level_; }

  void Step(int frames = 1) { session_->Step(frames); }
  void StepSeconds(double seconds);
  // Press on the cell, release 1.5 units away; delivered in the next frame, which is run.
  void Swipe(int column, int row, const std::string& direction);
  void SwipeAngle(int column, int row, float degrees, float length = 1.5f);
  // Queues press and release without running a frame.
  void QueueSwipe(Vec2 from, Vec2 to);

 private:
  std::shared_ptr<Level> level_;
  std::unique_ptr<LevelSession> session_;
};

}  // namespace m3
