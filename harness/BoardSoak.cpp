/*
 * Plays one level with seeded swipes and reports the first broken board rule, together with a
 * replay of the run. The player calls the invariant check after each frame and hands its steps to
 * a recorder, which turns the frames between them into waits. A failure and a normal end both
 * close the replay with a snapshot before it is written out. The game and the swipe choices draw
 * from separate generators, both derived from the one seed.
 */
#include "harness/BoardSoak.h"

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/Grid.h"
#include "flow/EndGameManager.h"
#include "harness/LevelPlayer.h"
#include "harness/LevelSession.h"
#include "platform/Widgets.h"

namespace m3 {

namespace {

// Returns an empty string when every rule holds, otherwise a description of the first one found
// broken.
std::string CheckInvariants(const Board& board) {
  std::set<const Dot*> seen;
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      const Dot* piece = board.PieceAt(c, r);
      if (piece == nullptr) continue;
      const std::string cell = Pair(c, r);
      if (piece->object().destroyPending()) return "cell " + cell + " names a destroyed piece";
      // `insert` reports false when the piece was already met in an earlier cell.
      if (!seen.insert(piece).second) return "a piece stands in two cells, one of them " + cell;
      if (!board.IsFillable(c, r)) return "a piece on the hole, concrete or slime cell " + cell;
    }
  }
  // Every live piece heads for a cell of its own, whether or not the grid names it yet: two
  // headed for one cell leave one of them outside the grid, where later turns overlook it.
  Grid<const Dot*> headedFor(board.width, board.height);
  // This goes through the runtime's pieces rather than the grid, which is how a piece that no cell
  // names can still be found.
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
    // Exact comparison is meant: a piece still on its way is off its whole-number cell and is left
    // out of this check.
    const bool settled =
        at.x == static_cast<float>(piece->column) && at.y == static_cast<float>(piece->row);
    if (settled && board.PieceAt(piece->column, piece->row) != piece) {
      return "a settled piece is not registered on its cell (" + std::to_string(piece->column) +
             ", " + std::to_string(piece->row) + ")";
    }
  }
  return {};
}

// A line-making swap most of the time, so the level moves on; any swipe otherwise.
Swipe ChooseSwipe(Board& board, std::mt19937_64& choices) {
  std::vector<Swipe> all;
  std::vector<Swipe> lines;
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      if (board.PieceAt(c, r) == nullptr) continue;
      for (int d = 0; d < 4; ++d) {
        // Added before the bounds test, so swipes off the edge of the board are tried as well.
        all.push_back({c, r, d});
        const int tc = c + kSwipeDx[d];
        const int tr = r + kSwipeDy[d];
        if (!board.allDots.Contains(tc, tr)) continue;
        if (board.SwitchAndCheck(
                c, r, Vec2{static_cast<float>(kSwipeDx[d]), static_cast<float>(kSwipeDy[d])})) {
          lines.push_back({c, r, d});
        }
      }
    }
  }
  // With a line on offer, 7 of 10 remainders pick from `lines`; the other 3 pick from `all`, which
  // holds those swipes too. Without one, no number is drawn for this choice.
  const bool wantLine = !lines.empty() && choices() % 10 < 7;
  const std::vector<Swipe>& from = wantLine ? lines : all;
  // A board without pieces offers nothing to choose, and the remainder below would divide by zero.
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
  // A generator of its own keeps the choice of swipes from using up the game's random numbers.
  // Seed 1 starts it at 7936.
  std::mt19937_64 choices(options.seed * 7919 + 17);

  nlohmann::ordered_json replay;
  replay["world"] = options.worldFile;
  replay["levelIndex"] = options.levelIndex;
  replay["seed"] = options.seed;
  replay["start"] = "frozen";
  replay["sound"] = true;
  replay["steps"] = nlohmann::ordered_json::array();
  std::int64_t lastStepFrame = level.runtime().frame();
  auto record = [&](const nlohmann::ordered_json& step) {
    // Steps carry no time of their own, so the frames since the last one go in first: a step at
    // frame 130 after one at frame 100 is preceded by a wait of 30.
    const std::int64_t gap = level.runtime().frame() - lastStepFrame;
    if (gap > 0) replay["steps"].push_back({{"frames", gap}});
    lastStepFrame = level.runtime().frame();
    replay["steps"].push_back(step);
  };
  LevelPlayer::Hooks hooks;
  hooks.afterFrame = [&] { return CheckInvariants(*level.board()); };
  hooks.record = record;
  LevelPlayer player(level, options.settleSeconds, hooks);
  auto fail = [&](const std::string& what) {
    result.ok = false;
    result.unfreeable = player.unfreeable();
    result.frames = static_cast<int>(player.frames());
    result.failure = what + " (frame " + std::to_string(level.runtime().frame()) + ")";
    // Recorded before the dump, so the replay runs up to the failing frame.
    record({{"snapshot", "failure"}});
    result.replay = replay.dump();
    return result;
  };

  if (std::string broken = player.Begin(); !broken.empty()) return fail(broken);
  for (int i = 0; i < options.swipes && !player.Ended(); ++i) {
    const Swipe swipe = ChooseSwipe(player.board(), choices);
    ++result.tried;
    const LevelPlayer::Outcome outcome = player.Play(swipe);
    // A swipe that ends in a failure counts as tried but not as accepted.
    if (!outcome.failure.empty()) return fail(outcome.failure);
    if (outcome.accepted) ++result.accepted;
  }
  record({{"snapshot", "end"}});
  result.frames = static_cast<int>(player.frames());
  result.replay = replay.dump();
  result.finalBoard = BoardRows(*level.board());
  return result;
}

}  // namespace m3
