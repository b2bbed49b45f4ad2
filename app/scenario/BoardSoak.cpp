/*
 * Plays one level with random swipes and checks the board after each frame it steps. A swipe is
 * queued as a press and a release, stepped one frame and, if the board took it, followed until the
 * board is handed back or the level ends. Inputs are recorded along with the frames between them,
 * so that the run can be replayed from its JSON. The checks return an empty string when they find
 * nothing, and the first other answer ends the run.
 */
#include "app/scenario/BoardSoak.h"

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "app/scenario/LevelSession.h"
#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/Grid.h"
#include "flow/EndGameManager.h"

namespace m3 {

namespace {

struct Swipe {
  int column;
  int row;
  int direction;  // 0 right, 1 up, 2 left, 3 down
};

// kDx, kDy and kNames are indexed by Swipe's direction and must keep its order; 1 is (0, 1), up.
constexpr int kDx[] = {1, 0, -1, 0};
constexpr int kDy[] = {0, 1, 0, -1};
constexpr const char* kNames[] = {"right", "up", "left", "down"};

// Run after each frame, also while pieces are moving, so it may test only what must hold in the
// middle of a turn too.
std::string CheckInvariants(const Board& board) {
  std::set<const Dot*> seen;
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      const Dot* piece = board.PieceAt(c, r);
      if (piece == nullptr) continue;
      const std::string cell = "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
      if (piece->object().destroyPending()) return "cell " + cell + " names a destroyed piece";
      if (!seen.insert(piece).second) return "a piece stands in two cells, one of them " + cell;
      if (!board.IsFillable(c, r)) return "a piece on the hole, concrete or slime cell " + cell;
    }
  }
  // Every live piece heads for a cell of its own, whether or not the grid names it yet: two
  // headed for one cell leave one of them outside the grid, where later turns overlook it.
  Grid<const Dot*> headedFor(board.width, board.height);
  // Looks at the runtime's pieces and not the grid's, so it also finds those the grid doesn't
  // name; pieces being destroyed or headed off the grid are passed over.
  for (const Dot* piece : board.runtime().FindAll<Dot>()) {
    if (piece->object().destroyPending() || !headedFor.Contains(piece->column, piece->row)) {
      continue;
    }
    const Dot*& first = headedFor(piece->column, piece->row);
    if (first != nullptr) {
      return "two pieces head for the cell (" + std::to_string(piece->column) + ", " +
             std::to_string(piece->row) + ")";
    }
    first = piece;
  }
  for (const Dot* piece : seen) {
    const Vec2 at = piece->object().position();
    // The exact comparison picks out pieces at rest: one still sliding at (2, 3.4) towards row 3
    // is not judged yet.
    const bool settled =
        at.x == static_cast<float>(piece->column) && at.y == static_cast<float>(piece->row);
    if (settled && board.PieceAt(piece->column, piece->row) != piece) {
      return "a settled piece is not registered on its cell (" + std::to_string(piece->column) +
             ", " + std::to_string(piece->row) + ")";
    }
  }
  return {};
}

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

// A level without an EndGameManager doesn't count as ended.
bool Ended(LevelSession& session) {
  const EndGameManager* ending = session.runtime().Find<EndGameManager>();
  return ending != nullptr && ending->pauseOrMove == 1;
}

// A line-making swap most of the time, so the level moves on; any swipe otherwise.
Swipe ChooseSwipe(Board& board, std::mt19937_64& choices) {
  std::vector<Swipe> all;
  std::vector<Swipe> lines;
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      if (board.PieceAt(c, r) == nullptr) continue;
      for (int d = 0; d < 4; ++d) {
        // Added before the bounds test, so swipes off the edge of the board are tried too.
        all.push_back({c, r, d});
        const int tc = c + kDx[d];
        const int tr = r + kDy[d];
        if (!board.allDots.Contains(tc, tr)) continue;
        if (board.SwitchAndCheck(c, r,
                                 Vec2{static_cast<float>(kDx[d]), static_cast<float>(kDy[d])})) {
          lines.push_back({c, r, d});
        }
      }
    }
  }
  // About 7 picks in 10 come from lines when it has entries; the rest come from all, which
  // contains those too.
  const bool wantLine = !lines.empty() && choices() % 10 < 7;
  const std::vector<Swipe>& from = wantLine ? lines : all;
  // With no pieces on the board, the modulo below would divide by zero.
  if (from.empty()) return {0, 0, 0};
  return from[choices() % from.size()];
}

}  // namespace

SoakResult SoakLevel(const SoakOptions& options) {
  SoakResult result;
  SessionOptions session;
  session.scene.world = options.world;
  session.scene.authored.level = options.levelIndex;
  session.random = std::make_unique<SeededRandom>(options.seed);
  session.startMove = false;
  LevelSession level(std::move(session));
  // Swipes draw from a generator of their own, so choosing them takes no numbers from the
  // session's; seed 3 gives 3 * 7919 + 17 = 23774.
  std::mt19937_64 choices(options.seed * 7919 + 17);

  nlohmann::ordered_json replay;
  replay["world"] = options.worldFile;
  replay["levelIndex"] = options.levelIndex;
  replay["seed"] = options.seed;
  replay["start"] = "frozen";
  replay["sound"] = true;
  replay["steps"] = nlohmann::ordered_json::array();
  std::int64_t lastStepFrame = level.runtime().frame();
  // Writes the frames run since the last step before the step itself: a swipe at frame 120 after a
  // step at frame 80 adds a wait of 40 first. An input must be recorded before the frame that
  // takes it is stepped, or that frame would be counted into the wait.
  auto record = [&](const nlohmann::ordered_json& step) {
    const std::int64_t gap = level.runtime().frame() - lastStepFrame;
    if (gap > 0) replay["steps"].push_back({{"frames", gap}});
    lastStepFrame = level.runtime().frame();
    replay["steps"].push_back(step);
  };
  auto fail = [&](const std::string& what) {
    result.ok = false;
    result.failure = what + " (frame " + std::to_string(level.runtime().frame()) + ")";
    record({{"snapshot", "failure"}});
    result.replay = replay.dump();
    return result;
  };
  const std::int64_t settleFrames =
      level.runtime().frameTime().FramesFor(Seconds::FromDouble(options.settleSeconds));
  auto step = [&]() -> std::string {
    level.Step();
    ++result.frames;
    return CheckInvariants(*level.board());
  };

  // Waits for the hand-back after a turn began; an empty string when it came in time.
  auto settle = [&]() -> std::string {
    Board& board = *level.board();
    std::int64_t waited = 0;
    while (board.currentState != GameState::move && !Ended(level)) {
      if (std::string broken = step(); !broken.empty()) return broken;
      if (++waited > settleFrames) {
        // Shuffles still pending at the limit mark a board that keeps shuffling; with none
        // pending, the turn itself never finished.
        result.unfreeable = board.pendingShuffles() > 0;
        return result.unfreeable ? "the board keeps shuffling: no deal frees it"
                                 : "the board was not handed back";
      }
    }
    // A level that has ended skips the hand-back check.
    return Ended(level) ? std::string() : CheckHandedBack(board);
  };

  // The level intro: its OK starts the clearing pass that runs one end-of-turn cycle before the
  // first swipe.
  if (level.QueueOk()) {
    record({{"ok", true}});
  } else {
    level.board()->DestroyMatches();
  }
  // settle returns at once while the state is move, so pause makes it wait for the board's own
  // hand-back.
  level.board()->currentState = GameState::pause;
  if (std::string broken = step(); !broken.empty()) return fail(broken);
  if (std::string broken = settle(); !broken.empty()) return fail(broken);

  for (int i = 0; i < options.swipes && !Ended(level); ++i) {
    Board& board = *level.board();
    const Swipe swipe = ChooseSwipe(board, choices);
    const Vec2 from{static_cast<float>(swipe.column), static_cast<float>(swipe.row)};
    // The release lies one and a half cells away: from (2, 3) going up it is (2, 4.5).
    const Vec2 to{from.x + 1.5f * static_cast<float>(kDx[swipe.direction]),
                  from.y + 1.5f * static_cast<float>(kDy[swipe.direction])};
    record({{"swipe", {swipe.column, swipe.row}}, {"dir", kNames[swipe.direction]}});
    ++result.tried;
    level.runtime().QueuePress(from);
    level.runtime().QueueRelease(to);
    if (std::string broken = step(); !broken.empty()) return fail(broken);
    // A taken swipe has changed the state within that one frame, so with move still set there is
    // no turn to settle.
    if (board.currentState == GameState::move) continue;  // refused
    ++result.accepted;
    if (std::string broken = settle(); !broken.empty()) return fail(broken);
  }
  record({{"snapshot", "end"}});
  result.replay = replay.dump();
  result.finalBoard = BoardRows(*level.board());
  return result;
}

}  // namespace m3
