// The play model's frame: its phases in the scene's order, the pieces' glides, the routines.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "board/PlayModel.h"
#include "board/PlayModelDetail.h"
#include "platform/Random.h"

namespace m3 {

// ------------------------------------------------------------------ the frame

void PlayModel::QueueSwipe(int column, int row, int direction) {
  input_.push_back({column, row, direction});
  lightUntil_ = 0;
}

std::int64_t PlayModel::NextDue() const {
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  for (const Routine& r : routines_) next = std::min(next, r.resume);
  return next;
}

bool PlayModel::Quiet() const {
  if (!input_.empty() || introOk_ || piecesBusy_) return false;
  return !tilesStirring_ || std::none_of(tiles_.begin(), tiles_.end(), [](const Tile& t) {
    return !t.removed && t.hitPoints <= 0;
  });
}

// The hints' and the clock's steps, the only ones of a frame where nothing else happens.
inline void PlayModel::UpdateClocks(Random& random, float delta) {
  // The hints.
  hintSeconds_ -= delta;
  if (hintSeconds_ <= 0.0f && !hintShown_) {
    MarkHint(random);
    hintSeconds_ = settings_.hintDelay;
  }
  // The clock of a timed level.
  if (gameType_ == GameType::Time && counter_ > 0) {
    timerSeconds_ -= delta;
    if (timerSeconds_ <= 0.0f) {
      DecreaseCounter();
      timerSeconds_ = 1.0f;
    }
  }
}

void PlayModel::Step(Random& random) {
  ++frame_;
  if (frame_ <= lightUntil_) {
    // Only the clocks run: the hint countdown and a timed level's counter.
    UpdateClocks(random, settings_.frameTime.asFloat());
    return;
  }
  inRoutines_ = false;
  DeliverInput(random);
  StartNew();
  Update(random);
  for (int id = NextAwake(0); id >= 0; id = NextAwake(id + 1)) {
    UpdatePiece(id);
    const Piece& p = pieces_[At(id)];
    // At rest on a cell that names it: its steps do nothing until something moves it or
    // takes its cell.
    // Named by its cell, a gliding piece goes on gliding without being stepped: its place is
    // worked out when it is asked for.
    if (p.gone ||
        (p.started && (!InBoard(p.column, p.row) || grid_[At(Cell(p.column, p.row))] == id))) {
      awake_[At(id / 64)] &= ~(std::uint64_t{1} << (id % 64));
    }
  }
  ResumeDue(random);
  EndFrame();
  // Until a routine is due, or a swipe or a setter changes something, only the clocks run.
  lightUntil_ = Quiet() ? NextDue() - 1 : frame_;
}

std::int64_t PlayModel::Advance(std::int64_t frames, Until until, Random& random) {
  std::int64_t stepped = 0;
  while (stepped < frames && !Ended()) {
    if (until == Until::kHandBack && state_ == GameState::move) break;
    if (until == Until::kSettled && Settled()) break;
    if (until != Until::kSettled && frame_ < lightUntil_) {
      // Up to the next due routine only the clocks run, and they hand nothing back: the
      // frames go by in one run. (Settling may come with a glide's end: those go frame by frame.)
      stepped += RunClocks(std::min(lightUntil_ - frame_, frames - stepped), random);
      continue;
    }
    Step(random);
    ++stepped;
  }
  return stepped;
}

std::int64_t PlayModel::RunClocks(std::int64_t frames, Random& random) {
  const float delta = settings_.frameTime.asFloat();
  for (std::int64_t i = 1; i <= frames; ++i) {
    ++frame_;
    UpdateClocks(random, delta);
    if (Ended()) return i;
  }
  return frames;
}

PlayModel::Turn PlayModel::PlayTurn(int column, int row, int dx, int dy, double thinkSeconds,
                                    Random& random, double settleSeconds) {
  Turn turn;
  const std::int64_t startFrame = frame_;
  const std::int64_t startDraws = random.drawCount();
  const int startScore = score_;
  const int startLines = linesMade_;
  std::vector<int> startGoals;
  for (const BlankGoal& goal : goals_) startGoals.push_back(goal.numberCollected);
  const FrameTime& time = settings_.frameTime;
  const std::int64_t bound = time.FramesFor(Seconds::FromDouble(settleSeconds));
  Advance(time.FramesFor(Seconds::FromDouble(thinkSeconds)), Until::kFrames, random);
  if (!Ended()) {
    const int direction = dx == 1 ? 0 : dy == 1 ? 1 : dx == -1 ? 2 : 3;
    QueueSwipe(column, row, direction);
    Step(random);
    bool broke = false;
    if (state_ != GameState::move) {  // taken: wait for the hand-back, as a player would
      Advance(bound, Until::kHandBack, random);
      if (state_ != GameState::move && !Ended()) {
        Step(random);
        broke = true;
      } else if (!Ended()) {
        broke = !HandBackFault().empty();
      }
    }
    if (!broke) Advance(bound, Until::kSettled, random);
    turn.capped = broke || (!Settled() && !Ended());
  }
  turn.madeLine = linesMade_ > startLines;
  turn.frames = frame_ - startFrame;
  turn.draws = random.drawCount() - startDraws;
  turn.scoreGained = score_ - startScore;
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    turn.goalsGained.push_back(goals_[i].numberCollected - startGoals[i]);
  }
  turn.ended = Ended();
  turn.won = Won();
  return turn;
}

std::string PlayModel::HandBackFault() const {
  // Read from the rules' board view, which the model keeps: where each cell's piece is headed.
  FillBoard(scratch_);
  const BoardModel& view = scratch_;
  int cell = 0;
  for (int c = 0; c < width_; ++c) {
    for (int r = 0; r < height_; ++r, ++cell) {
      const auto at = At(cell);
      if (view.colours[at] == 0 || (view.headedColumn[at] == c && view.headedRow[at] == r)) {
        continue;
      }
      const Piece& p = pieces_[At(grid_[at])];
      return "handed back with cell (" + std::to_string(c) + ", " + std::to_string(r) +
             ") naming the piece of (" + std::to_string(p.column) + ", " + std::to_string(p.row) +
             ")";
    }
  }
  return {};
}

void PlayModel::DeliverInput(Random& random) {
  if (introOk_) {
    introOk_ = false;
    Start(Routine{Job::kIntro}, random);
  }
  if (input_.empty()) return;
  std::vector<PendingSwipe>& swipes = delivering_;  // keeps its room from swipe to swipe
  swipes.clear();
  swipes.swap(input_);
  for (const PendingSwipe& swipe : swipes) Swipe(swipe, random);
}

void PlayModel::StartNew() {
  if (!unstarted_.empty()) {
    std::erase_if(unstarted_, [this](int id) {
      Piece& p = pieces_[At(id)];
      if (p.gone) return true;
      if (p.started || p.destroying || p.createdFrame >= frame_) return p.started;
      p.started = true;
      p.startedFrame = frame_;
      if (p.bombs != 0) {  // the start step clears the template's bomb flags
        p.bombs = 0;
        PieceChanged(id);
      }
      return true;
    });
  }
  if (!tilesStirring_) return;
  for (Tile& t : tiles_) {
    if (!t.started && !t.removed && t.createdFrame < frame_) t.started = true;
  }
}

void PlayModel::Update(Random& random) {
  UpdateClocks(random, settings_.frameTime.asFloat());
  if (!tilesStirring_) return;
  // Worn-out obstacles report themselves on their own next frame.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    Tile& t = tiles_[i];
    if (!t.started || t.removed || t.hitPoints > 0) continue;
    t.removed = true;
    CountGoal(t.tag);
  }
}

namespace {

// One frame of a piece's glide towards its cell, across and then up or down.
inline Vec2 GlideStep(Vec2 at, float tx, float ty) {
  if (std::fabs(tx - at.x) > 0.1f) {
    at = Lerp(at, Vec2{tx, at.y}, 0.6f);
  } else {
    at = Vec2{tx, at.y};
  }
  if (std::fabs(ty - at.y) > 0.1f) {
    at = Lerp(at, Vec2{at.x, ty}, 0.6f);
  } else {
    at = Vec2{at.x, ty};
  }
  return at;
}

}  // namespace

Vec2 PlayModel::Position(int id, std::int64_t through) const {
  const Piece& p = pieces_[At(id)];
  if (!p.started || !p.gliding) {
    p.atFrame = std::max(p.atFrame, through);
    return p.at;
  }
  const float tx = static_cast<float>(p.column);
  const float ty = static_cast<float>(p.row);
  const std::int64_t from = std::max(p.atFrame, p.startedFrame - 1);
  if (GlideEnded(through - from, tx - p.at.x, ty - p.at.y)) {
    // Long enough to have snapped onto its cell whatever the rounding on the way.
    p.at = Vec2{tx, ty};
    p.atFrame = through;
    p.gliding = false;
    return p.at;
  }
  while (p.atFrame < through) {
    ++p.atFrame;
    if (p.atFrame < p.startedFrame) continue;
    if (p.at.x == tx && p.at.y == ty) {
      p.atFrame = through;
      break;
    }
    p.at = GlideStep(p.at, tx, ty);
  }
  p.gliding = !(p.at.x == tx && p.at.y == ty);
  return p.at;
}

void PlayModel::Retarget(int id) {
  // The glide so far was towards the old cell.
  static_cast<void>(Position(id, inRoutines_ ? frame_ : frame_ - 1));
  pieces_[At(id)].gliding = true;
  Wake(id);
  PieceChanged(id);  // its cell is about to change
}

void PlayModel::UpdatePiece(int id) {
  Piece& p = pieces_[At(id)];
  if (!p.started || p.gone) return;
  static_cast<void>(Position(id, frame_ - 1));
  const float tx = static_cast<float>(p.column);
  const float ty = static_cast<float>(p.row);
  p.atFrame = frame_;
  if (p.at.x == tx && p.at.y == ty) {
    p.gliding = false;
    Register(id);
    return;
  }
  p.at = GlideStep(p.at, tx, ty);
  p.gliding = !(p.at.x == tx && p.at.y == ty);
  Register(id);
}

void PlayModel::Register(int id) {
  const Piece& p = pieces_[At(id)];
  if (!InBoard(p.column, p.row)) return;
  const int cell = Cell(p.column, p.row);
  if (grid_[At(cell)] == id) return;
  SetCell(cell, id);
  Routine scan{Job::kScan};
  scan.stage = 1;
  scan.resume = frame_ + 1;
  routines_.push_back(scan);
}

// Waits that begin during this phase come after every older one, as the runtime orders them.
// The three lists keep their room from frame to frame.
void PlayModel::ResumeDue(Random& random) {
  inRoutines_ = true;
  const bool anyDue = std::any_of(routines_.begin(), routines_.end(), [this](const Routine& r) {
    return r.resume <= frame_ || (r.job == Job::kCheckMove && !Live(r.piece));
  });
  if (!anyDue) return;  // every wait goes on, in its order
  due_.clear();
  due_.swap(routines_);  // routines_ now collects the waits that begin in this phase
  stillWaiting_.clear();
  for (Routine& r : due_) {
    if (r.job == Job::kCheckMove && !Live(r.piece)) continue;  // its piece is gone
    if (r.resume <= frame_) {
      Resume(r, random);
    } else {
      stillWaiting_.push_back(std::move(r));
    }
  }
  stillWaiting_.insert(stillWaiting_.end(), std::make_move_iterator(routines_.begin()),
                       std::make_move_iterator(routines_.end()));
  routines_.swap(stillWaiting_);
}

void PlayModel::EndFrame() {
  if (!destroyedThisFrame_.empty()) {
    for (int id : destroyedThisFrame_) {
      pieces_[At(id)].gone = true;
      pieces_[At(id)].destroying = false;
      awake_[At(id / 64)] &= ~(std::uint64_t{1} << (id % 64));
    }
    destroyedThisFrame_.clear();
    for (std::size_t cell = 0; cell < grid_.size(); ++cell) {
      int& entry = grid_[cell];
      if (entry < 0 || !pieces_[At(entry)].gone) continue;
      entry = -1;
      if (viewLive_) viewCells_.push_back(static_cast<int>(cell));
    }
    std::erase_if(live_, [this](int id) { return pieces_[At(id)].gone; });
    std::erase_if(routines_,
                  [this](const Routine& r) { return r.job == Job::kCheckMove && !Live(r.piece); });
    Changed();
  }
  if (tilesStirring_) {
    bool stirring = false;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      const Tile& t = tiles_[i];
      if (!t.removed) {
        stirring = stirring || !t.started || t.hitPoints <= 0;
        continue;
      }
      auto& at = tileAt_[At(static_cast<int>(t.kind))][At(t.cell)];
      if (at == static_cast<int>(i)) {
        at = -1;
        obstaclesChanged_ = true;
        searchObstaclesChanged_ = true;
      }
    }
    tilesStirring_ = stirring;  // until a tile is added or hit
  }
  piecesBusy_ = std::any_of(awake_.begin(), awake_.end(), [](std::uint64_t w) { return w != 0; });
}

int PlayModel::NextAwake(int from) const {
  auto word = At(from / 64);
  if (word >= awake_.size()) return -1;
  std::uint64_t bits = awake_[word] & (~std::uint64_t{0} << (from % 64));
  while (bits == 0) {
    if (++word >= awake_.size()) return -1;
    bits = awake_[word];
  }
  return static_cast<int>(word * 64) + std::countr_zero(bits);
}

void PlayModel::Destroy(int id) {
  Piece& p = pieces_[At(id)];
  if (p.destroying || p.gone) return;
  p.destroying = true;
  ++changes_;
  destroyedThisFrame_.push_back(id);
}

// ------------------------------------------------------------------ routines

void PlayModel::Wait(Routine& r, Seconds seconds) {
  r.resume = frame_ + settings_.frameTime.FramesFor(seconds);
}

std::int64_t PlayModel::FramesFor(float seconds) {
  for (const auto& [length, frames] : waitFrames_) {
    if (length == seconds) return frames;
  }
  const std::int64_t frames = settings_.frameTime.FramesFor(Seconds::FromFloat(seconds));
  if (waitFrames_.size() < 16) waitFrames_.emplace_back(seconds, frames);
  return frames;
}

// A routine's first part runs at once, as a started routine does in the scene.
void PlayModel::Start(Routine routine, Random& random) {
  routine.stage = 0;
  Resume(routine, random);
}

void PlayModel::Resume(Routine& r, Random& random) {
  bool waiting = false;
  switch (r.job) {
    case Job::kCheckMove:
      waiting = RunCheckMove(r, random);
      break;
    case Job::kCollapse:
      waiting = RunCollapse(r, random);
      break;
    case Job::kFill:
      waiting = RunFill(r, random);
      break;
    case Job::kShuffle:
      waiting = RunShuffle(r, random);
      break;
    case Job::kScan:
      waiting = RunScan(r);
      break;
    case Job::kIntro:
      waiting = RunIntro(r, random);
      break;
  }
  if (waiting) routines_.push_back(std::move(r));
}

bool PlayModel::RunScan(Routine& r) {
  if (r.stage == 0) {
    r.stage = 1;
    WaitFrames(r, 1);
    return true;
  }
  // A look right after another, with nothing changed between, would find only what the last
  // one marked and listed.
  if (!scanClean_) Scan();
  scanClean_ = true;  // the marks it sets are read by no look
  return false;
}

bool PlayModel::RunIntro(Routine& r, Random& random) {
  switch (r.stage) {
    case 0:
      r.stage = 1;
      Wait(r, 1.0f);
      return true;
    case 1:
      r.stage = 2;
      Wait(r, 1.0f);
      return true;
    case 2:
      DestroyMatches(random);
      r.stage = 3;
      Wait(r, 3.0f);
      return true;
    default:
      if (state_ == GameState::pause && !IsSettling()) state_ = GameState::move;
      return false;
  }
}

}  // namespace m3
