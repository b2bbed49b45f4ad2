/*
 * Plays a level by queueing input into a session, stepping frames and watching the board's state.
 * Begin comes first, then Play and Wait or whole PlayTurn calls, and Finish once the level has
 * ended. The member Step runs one frame, counts it and asks the afterFrame hook; a non-empty
 * answer travels up through Settle, Wait and Play as the failure text. The waits for the board are
 * bounded by settleFrames_, so a stuck board ends in an answer instead of an endless loop.
 */
#include "harness/LevelPlayer.h"

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/SearchCells.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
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
      hooks_(std::move(hooks)) {
  // Looked up once here, so the level scene must be up already; without these managers Score
  // answers 0 and GoalsCollected an empty list.
  score_ = FindRef<ScoreManager>(session_.runtime());
  goals_ = FindRef<GoalManager>(session_.runtime());
  // Counted apart from the player, so a session played on after the player has gone is safe.
  if (Board* b = session_.board()) {
    b->events.moveUsed.Subscribe([lines = linesMade_] { ++*lines; });
  }
}

Board& LevelPlayer::board() const { return *session_.board(); }

const EndGameManager* LevelPlayer::ending() const {
  // A miss is not kept: the lookup is tried again on the next call until it finds one.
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
  // A board already in `move` passes without a frame, so callers must take it out of `move` first,
  // as Begin and an accepted swipe do.
  while (b.currentState != GameState::move && !Ended()) {
    if (std::string broken = Step(); !broken.empty()) return broken;
    // With settleFrames_ at 600, the 601st step ends the wait as a failure.
    if (++waited > settleFrames_) {
      unfreeable_ = b.pendingShuffles() > 0;
      return unfreeable_ ? "the board keeps shuffling: no deal frees it"
                         : "the board was not handed back";
    }
  }
  // After the ending a cascade may still be running, so the grid check is left out.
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
  // Set by hand so that Settle waits for the clearing pass; a board still in `move` would count as
  // handed back at once.
  board().currentState = GameState::pause;
  if (std::string broken = Step(); !broken.empty()) return broken;
  return Settle();
}

LevelPlayer::Outcome LevelPlayer::Play(const Swipe& swipe) {
  Outcome outcome;
  const Vec2 from{static_cast<float>(swipe.column), static_cast<float>(swipe.row)};
  // The release lands one and a half cells away: up from (3, 4) ends at (3, 5.5).
  const Vec2 to{from.x + 1.5f * static_cast<float>(kSwipeDx[swipe.direction]),
                from.y + 1.5f * static_cast<float>(kSwipeDy[swipe.direction])};
  // Written out only for a listener: a bot's play makes a thousand swipes a second.
  if (hooks_.record) {
    Record({{"swipe", {swipe.column, swipe.row}}, {"dir", kSwipeNames[swipe.direction]}});
  }
  session_.runtime().QueuePress(from);
  session_.runtime().QueueRelease(to);
  // Press and release are both queued before this one frame, and the state after it tells whether
  // the board took the swipe.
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
  // Running out of frames is not reported as a failure here; the answer stays empty.
  while (board().IsSettling() && waited++ <= settleFrames_) {
    if (std::string broken = Step(); !broken.empty()) return broken;
  }
  return {};
}

bool LevelPlayer::Settled() const {
  const Board* b = session_.board();
  if (b == nullptr || b->currentState != GameState::move || b->IsSettling()) return false;
  for (int c = 0; c < b->width; ++c) {
    for (int r = 0; r < b->height; ++r) {
      const Dot* piece = b->PieceAt(c, r);
      if (piece == nullptr) continue;
      const Vec2 at = piece->object().position();
      if (at.x != static_cast<float>(c) || at.y != static_cast<float>(r)) return false;
    }
  }
  return true;
}

bool LevelPlayer::WaitUntilSettled() {
  // An ended level also counts as true; a hook's complaint gives false and its text is dropped.
  for (std::int64_t waited = 0; !Settled() && !Ended(); ++waited) {
    if (waited >= settleFrames_) return false;
    if (!Step().empty()) return false;
  }
  return true;
}

BotTurn LevelPlayer::PlayTurn(BotSwap swap, double thinkSeconds) {
  BotTurn turn;
  // Totals are taken before the thinking, so what happens while waiting belongs to the turn; the
  // differences at the end are the result.
  const std::int64_t startFrame = Frames();
  const std::int64_t startDraws = Draws();
  const int startScore = Score();
  const std::vector<int> startGoals = GoalsCollected();
  const int startLines = *linesMade_;
  static_cast<void>(Wait(thinkSeconds));
  // A timed level can end during the thinking, and then no swipe is made.
  if (!Ended()) {
    // (0, 1) gives 1, up; whatever the first three tests miss, such as (0, -1), gives 3, down.
    const int direction = swap.dx == 1 ? 0 : swap.dy == 1 ? 1 : swap.dx == -1 ? 2 : 3;
    const Outcome played = Play({swap.column, swap.row, direction});
    turn.capped = !played.failure.empty() || !WaitUntilSettled();
  }
  turn.madeLine = *linesMade_ > startLines;
  turn.frames = Frames() - startFrame;
  turn.draws = Draws() - startDraws;
  turn.scoreGained = Score() - startScore;
  const std::vector<int> goals = GoalsCollected();
  for (std::size_t i = 0; i < goals.size(); ++i) {
    // A goal at 4 before and 7 after gives 3; one that was not there at the start counts from 0.
    turn.goalsGained.push_back(goals[i] - (i < startGoals.size() ? startGoals[i] : 0));
  }
  turn.ended = Ended();
  turn.won = Won();
  return turn;
}

std::vector<MoveSearch::Swap> LevelPlayer::LineMakingSwaps() const {
  const Board* b = session_.board();
  if (b == nullptr) return {};
  const SearchCells cells(*b);
  return cells.Search().LineMakingSwaps();
}

std::vector<std::string> LevelPlayer::Rows() const {
  const Board* b = session_.board();
  return b != nullptr ? BoardRows(*b) : std::vector<std::string>{};
}

int LevelPlayer::Score() const {
  const ScoreManager* score = score_.get();
  return score != nullptr ? score->score : 0;
}

int LevelPlayer::Counter() const {
  const EndGameManager* found = ending();
  return found != nullptr ? found->currentCounterValue : 0;
}

std::vector<int> LevelPlayer::GoalsCollected() const {
  std::vector<int> collected;
  if (const GoalManager* goals = goals_.get()) {
    for (const BlankGoal& goal : goals->levelGoals) collected.push_back(goal.numberCollected);
  }
  return collected;
}

std::int64_t LevelPlayer::Draws() const { return session_.runtime().random().drawCount(); }

std::int64_t LevelPlayer::Frames() const { return session_.runtime().frame(); }

}  // namespace m3
