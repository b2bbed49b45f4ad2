#include "harness/LevelPlayer.h"

#include "board/Board.h"
#include "board/Dot.h"
#include "flow/EndGameManager.h"
#include "platform/SceneLookup.h"
#include "platform/Widgets.h"

namespace m3 {

namespace {

// Once the board is handed back, every piece the grid names must be headed for that very cell:
// a swipe reads the grid, the piece moves by its own column and row.
std::string CheckHandedBack(const Board& board) {
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      const Dot* piece = board.PieceAt(c, r);
      if (piece == nullptr || (piece->column == c && piece->row == r)) continue;
      return "handed back with cell (" + std::to_string(c) + ", " + std::to_string(r) +
             ") naming the piece of (" + std::to_string(piece->column) + ", " +
             std::to_string(piece->row) + ")";
    }
  }
  return {};
}

}  // namespace

LevelPlayer::LevelPlayer(LevelSession& session, double settleSeconds, Hooks hooks)
    : session_(session),
      settleFrames_(session.runtime().frameTime().FramesFor(Seconds::FromDouble(settleSeconds))),
      hooks_(std::move(hooks)) {}

Board& LevelPlayer::board() const { return *session_.board(); }

const EndGameManager* LevelPlayer::ending() const {
  if (!ending_) ending_ = FindRef<EndGameManager>(session_.runtime());
  return ending_.get();
}

bool LevelPlayer::Ended() const {
  const EndGameManager* found = ending();
  return found != nullptr && found->pauseOrMove == 1;
}

bool LevelPlayer::Won() const {
  const EndGameManager* found = ending();
  return found != nullptr && found->pauseOrMove == 1 && found->winOrLose == 1;
}

void LevelPlayer::Record(const nlohmann::ordered_json& step) const {
  if (hooks_.record) hooks_.record(step);
}

std::string LevelPlayer::Step() {
  session_.Step();
  ++frames_;
  return hooks_.afterFrame ? hooks_.afterFrame() : std::string();
}

std::string LevelPlayer::Settle() {
  Board& b = board();
  std::int64_t waited = 0;
  while (b.currentState != GameState::move && !Ended()) {
    if (std::string broken = Step(); !broken.empty()) return broken;
    if (++waited > settleFrames_) {
      unfreeable_ = b.pendingShuffles() > 0;
      return unfreeable_ ? "the board keeps shuffling: no deal frees it"
                         : "the board was not handed back";
    }
  }
  return Ended() ? std::string() : CheckHandedBack(b);
}

std::string LevelPlayer::Begin() {
  // The level intro: its OK starts the clearing pass that runs one end-of-turn cycle before the
  // first swipe.
  if (session_.QueueOk()) {
    Record({{"ok", true}});
  } else {
    board().DestroyMatches();
  }
  board().currentState = GameState::pause;
  if (std::string broken = Step(); !broken.empty()) return broken;
  return Settle();
}

LevelPlayer::Outcome LevelPlayer::Play(const Swipe& swipe) {
  Outcome outcome;
  const Vec2 from{static_cast<float>(swipe.column), static_cast<float>(swipe.row)};
  const Vec2 to{from.x + 1.5f * static_cast<float>(kSwipeDx[swipe.direction]),
                from.y + 1.5f * static_cast<float>(kSwipeDy[swipe.direction])};
  Record({{"swipe", {swipe.column, swipe.row}}, {"dir", kSwipeNames[swipe.direction]}});
  session_.runtime().QueuePress(from);
  session_.runtime().QueueRelease(to);
  if (outcome.failure = Step(); !outcome.failure.empty()) return outcome;
  if (board().currentState == GameState::move) return outcome;  // refused
  outcome.accepted = true;
  outcome.failure = Settle();
  return outcome;
}

std::string LevelPlayer::Wait(double seconds) {
  const std::int64_t frames =
      session_.runtime().frameTime().FramesFor(Seconds::FromDouble(seconds));
  for (std::int64_t i = 0; i < frames && !Ended(); ++i) {
    if (std::string broken = Step(); !broken.empty()) return broken;
  }
  return {};
}

std::string LevelPlayer::Finish() {
  std::int64_t waited = 0;
  while (board().IsSettling() && waited++ <= settleFrames_) {
    if (std::string broken = Step(); !broken.empty()) return broken;
  }
  return {};
}

}  // namespace m3
