// The play model's turn: the swipe and its check, the collapse, the refill, the end-of-turn
// routine and its hand-back, slime growth.
#include <algorithm>
#include <cmath>

#include "board/PlayModel.h"
#include "board/PlayModelDetail.h"
#include "platform/Random.h"

namespace m3 {

namespace {

// Whether `press` lies more than half a cell (and a little for rounding) outside [from, to].
bool OffTheWay(float press, float from, float to) {
  // The extra 0.01 over the half cell that Swipe allows keeps rounding from ruling out a piece
  // that the exact test would still accept. For a glide from column 2 to column 3, a press from
  // 1.49 to 3.51 stays in play.
  constexpr float kReach = 0.51f;
  return press < std::min(from, to) - kReach || press > std::max(from, to) + kReach;
}

}  // namespace

// Picks the piece under the press, then turns the direction into an exchange with a neighbour,
// which RunCheckMove later keeps or undoes. The direction indexes both tables unchecked, so it
// must lie in 0 to 3: column up, row up, column down, row down.
void PlayModel::Swipe(const PendingSwipe& swipe, Random& random) {
  constexpr int kDx[] = {1, 0, -1, 0};
  constexpr int kDy[] = {0, 1, 0, -1};
  const Vec2 from{static_cast<float>(swipe.column), static_cast<float>(swipe.row)};
  const Vec2 to{from.x + 1.5f * static_cast<float>(kDx[swipe.direction]),
                from.y + 1.5f * static_cast<float>(kDy[swipe.direction])};
  // The press meets the nearest piece within half a cell of it.
  int target = -1;
  float best = 0.0f;
  for (const int id : live_) {
    const Piece& p = pieces_[At(id)];
    if (p.destroying) continue;
    // A piece at rest stands on its cell: the press meets it only on that very cell.
    if (!p.gliding && (p.column != swipe.column || p.row != swipe.row)) continue;
    // A glide heads for its cell each axis on its own, never past it: a piece whose way there
    // stays clear of the press is not met, wherever on the way it is.
    if (p.gliding && (OffTheWay(from.x, p.at.x, static_cast<float>(p.column)) ||
                      OffTheWay(from.y, p.at.y, static_cast<float>(p.row)))) {
      continue;
    }
    const Vec2 at = p.gliding ? Position(id, frame_ - 1) : p.at;
    const float dx = std::fabs(at.x - from.x);
    const float dy = std::fabs(at.y - from.y);
    if (dx > 0.5f || dy > 0.5f) continue;
    const float distance = dx * dx + dy * dy;
    // With a strict comparison, two pieces equally near leave the one met first in live_ as the
    // target.
    if (target < 0 || distance < best) {
      target = id;
      best = distance;
    }
  }
  if (target < 0) return;
  // The hint goes as soon as a piece is met, even when the state then refuses the swap.
  DestroyHint();
  if (state_ != GameState::move) return;
  // The release.
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // The travel is 1.5 cells along one axis and 0 along the other, so a swipeResist of 1.5 or more
  // stops every swipe here.
  if (!(std::fabs(dy) > settings_.swipeResist || std::fabs(dx) > settings_.swipeResist)) {
    state_ = GameState::move;
    return;
  }
  // The board is closed before the outcome is known. Each branch below that starts no check must
  // set move again, or the next Swipe would be turned away at the state test.
  state_ = GameState::wait;
  const auto radians =
      static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
  Piece& swiped = pieces_[At(target)];
  swiped.swipeAngle = radians * 180.0f / 3.1415927f;
  const float a = swiped.swipeAngle;
  int mx = 0;
  int my = 0;
  // The board's edge is part of each test. On a board 9 wide, a swipe at angle 0 from column 8
  // fails this test and fits no other range, so mx and my stay 0 and nothing moves.
  if (a > -45.0f && a <= 45.0f && swiped.column < width_ - 1) {
    mx = 1;
  } else if (a > 45.0f && a <= 135.0f && swiped.row < height_ - 1) {
    my = 1;
  } else if ((a > 135.0f || a <= -135.0f) && swiped.column > 0) {
    mx = -1;
  } else if (a < -45.0f && a >= -135.0f && swiped.row > 0) {
    my = -1;
  }
  if (mx != 0 || my != 0) {
    Piece& p = pieces_[At(target)];
    const int partner = PieceAt(p.column + mx, p.row + my);
    // The partner and the old cell are noted even when a lock then forbids the swap; the old cell
    // is where RunCheckMove sends the piece back.
    p.other = partner;
    p.previousColumn = p.column;
    p.previousRow = p.row;
    const bool locked = HasTile(ObstacleKind::Lock, Cell(p.column, p.row)) ||
                        HasTile(ObstacleKind::Lock, Cell(p.column + mx, p.row + my));
    if (!locked && partner >= 0) {
      // Retarget comes before the new column and row are written, as it does in the swap back and
      // in the collapse; keep that order.
      Retarget(partner);
      Retarget(target);
      // The partner steps the opposite way into the cell being left: a piece at (3, 4) swiped
      // towards (4, 4) sends its partner from (4, 4) to (3, 4).
      pieces_[At(partner)].column -= mx;
      pieces_[At(partner)].row -= my;
      p.column += mx;
      p.row += my;
      piecesBusy_ = true;
      Routine check{Job::kCheckMove};
      check.piece = target;
      Start(check, random);
    } else {
      state_ = GameState::move;
    }
  } else {
    state_ = GameState::move;
  }
  currentDot_ = target;
  currentDotSet_ = true;
  // If no direction was chosen, this Swipe has not written the partner field, so the id is tested
  // with Live before it is kept.
  const int other = pieces_[At(target)].other;
  currentPartner_ = Live(other) ? other : -1;
}

// Returns true while the routine has a wait to serve and false once it is over. A swap that makes
// nothing takes two waits of half a second, one before the verdict and one for the way back.
bool PlayModel::RunCheckMove(Routine& r, Random& random) {
  Piece* self = &pieces_[At(r.piece)];
  switch (r.stage) {
    case 0: {
      if (Live(self->other)) {
        Piece& partner = pieces_[At(self->other)];
        auto matchColour = [this](Tag colour) {
          for (int c = 0; c < width_; ++c) {
            for (int row = 0; row < height_; ++row) {
              const int id = PieceAt(c, row);
              if (id >= 0 && pieces_[At(id)].tag == colour) pieces_[At(id)].matched = true;
            }
          }
          BoardChanged();
        };
        // When both pieces are colour bombs this branch wins: the pieces with the partner's tag
        // are marked, and the swiped bomb by its own line, since its tag may differ.
        if ((self->bombs & BoardModel::kColorBomb) != 0) {
          matchColour(partner.tag);
          pieces_[At(r.piece)].matched = true;
        } else if ((partner.bombs & BoardModel::kColorBomb) != 0) {
          matchColour(self->tag);
          pieces_[At(self->other)].matched = true;
        }
        Changed();
      }
      r.stage = 1;
      Wait(r, 0.5f);
      return true;
    }
    case 1: {
      // The partner is looked up anew because it may have gone during the wait. One matched piece
      // of the two is enough for the swap to stand.
      const int partner = Live(self->other) ? self->other : -1;
      if (!self->matched && (partner < 0 || !pieces_[At(partner)].matched)) {
        if (partner >= 0) {
          Retarget(partner);
          // The partner takes the swiped piece's present cell, so this must run before that piece
          // gets its old column and row back; otherwise both would head for the same cell.
          pieces_[At(partner)].row = self->row;
          pieces_[At(partner)].column = self->column;
        } else if (InBoard(self->column, self->row) &&
                   grid_[At(Cell(self->column, self->row))] == r.piece) {
          // With no partner to fill it, the cell being left is emptied, but only if the grid still
          // names this piece there, so another piece's entry is not wiped.
          SetCell(Cell(self->column, self->row), -1);
        }
        Retarget(r.piece);
        self->column = self->previousColumn;
        self->row = self->previousRow;
        piecesBusy_ = true;
        r.stage = 2;
        Wait(r, 0.5f);
        return true;
      }
      // Only a swap that stands reaches this point, so one that is undone costs no move.
      ++linesMade_;
      if (gameType_ == GameType::Moves) DecreaseCounter();
      DestroyMatches(random);
      return false;
    }
    default:
      ClearCurrentDot();
      state_ = GameState::move;
      return false;
  }
}

bool PlayModel::RunCollapse(Routine& r, Random& random) {
  if (r.stage == 0) {
    // Until stage 1 lowers this count, MayHandBack and ReleaseAfterShuffles both refuse to reopen
    // the board.
    ++pendingCollapses_;
    BoardModel& board = RuleBoard();
    for (const Fall& fall : Collapse(board)) {
      const int id = PieceAt(fall.column, fall.fromRow);
      Retarget(id);
      // A fall from row 5 to row 3 sets the piece's row to 3 and empties the grid entry of row 5;
      // the entry of row 3 is not written here.
      pieces_[At(id)].row = fall.toRow;
      SetCell(Cell(fall.column, fall.fromRow), -1);
    }
    piecesBusy_ = true;
    r.stage = 1;
    // Worked out at the first collapse and then reused, so a later change to refillDelay has no
    // effect while collapseFrames_ holds a count.
    if (collapseFrames_ < 0) {
      collapseFrames_ =
          settings_.frameTime.FramesFor(Seconds::FromFloat(settings_.refillDelay) * Seconds(5, 1));
    }
    WaitFrames(r, collapseFrames_);
    return true;
  }
  --pendingCollapses_;
  Start(Routine{Job::kFill}, random);
  return false;
}

void PlayModel::RefillBoard(Random& random) {
  BoardModel& board = RuleBoard();
  for (const auto& [cell, chosen] : Refill(board, dealtColours_, random)) {
    // Cells run column by column: with a height of 9, cell 21 is column 2, row 3. The new piece is
    // placed offSet rows above that cell.
    const int column = cell / height_;
    const int row = cell % height_;
    const Vec2 above{static_cast<float>(column),
                     static_cast<float>(row) + static_cast<float>(settings_.offSet)};
    const int id = AddPiece(column, row, dealt_[At(chosen)], 0, above);
    pieces_[At(id)].started = false;
    unstarted_.push_back(id);
  }
}

bool PlayModel::MatchesOnBoard(Random& random) {
  Start(Routine{Job::kScan}, random);
  // The marks are set by the looks for lines and the bombs, each of them counted as a change.
  if (matchedAt_ != changes_) {
    // The board is walked again only when changes_ has moved since the last answer, so whatever
    // sets a mark must also count as a change.
    matchedAt_ = changes_;
    FillBoard(scratch_);  // the rules' board view, which the model keeps
    matchedOnBoard_ = std::any_of(scratch_.matched.begin(), scratch_.matched.end(),
                                  [](std::uint8_t marked) { return marked != 0; });
  }
  return matchedOnBoard_;
}

// The streak rises before the matches are destroyed. A true result tells RunFill to end at once.
bool PlayModel::CascadeIfMatched(Random& random) {
  if (!MatchesOnBoard(random)) return false;
  ++streak_;
  DestroyMatches(random);
  return true;
}

// Each way out of a fill must pass here once: a number left in the list would block older fills in
// MayHandBack and hold up ReleaseAfterShuffles.
void PlayModel::EndFill(int fill) { std::erase(runningFills_, fill); }

bool PlayModel::MayHandBack(int fill) const {
  // Numbers grow with each fill started, so a greater one is newer. With fills 4 and 5 running, 4
  // must leave the board to 5.
  const bool newerRunning = std::any_of(runningFills_.begin(), runningFills_.end(),
                                        [fill](int other) { return other > fill; });
  return !newerRunning && pendingShuffles_ == 0 && pendingCollapses_ == 0;
}

void PlayModel::HandBack() {
  state_ = GameState::move;
  CheckPauseOrMove();
}

void PlayModel::CheckPauseOrMove() {
  // Runs after HandBack has set move, so a finished game ends in pause instead.
  if (pauseOrMove_ != 1 || counter_ != 0) return;
  if (winOrLose_ != 1 && winOrLose_ != 2) return;
  state_ = GameState::pause;
}

// Each stage but the last waits refillDelay, and stages 1, 2 and 4 end the fill if matches turn
// up. On a quiet board the hand-back comes in stage 4, after four waits: 2 seconds for a delay of
// 0.5.
bool PlayModel::RunFill(Routine& r, Random& random) {
  const float wait = settings_.refillDelay;
  switch (r.stage) {
    case 0:
      r.fill = ++fillsStarted_;
      runningFills_.push_back(r.fill);
      // This fill will settle the hand-back itself, so one still owed from an earlier fill is
      // dropped.
      handBackWithheld_ = false;
      state_ = GameState::pause;
      RefillBoard(random);
      r.stage = 1;
      Wait(r, wait);
      return true;
    case 1:
      // Set again because the state may have changed during the wait: RunCheckMove, for one, sets
      // move without asking about running fills.
      state_ = GameState::pause;
      if (CascadeIfMatched(random)) {
        EndFill(r.fill);
        return false;
      }
      ClearCurrentDot();
      CheckToMakeSlime(random);
      CheckPossibleMoves(random);
      r.stage = 2;
      Wait(r, wait);
      return true;
    case 2:
      PossibleMovesOverTheLimit(random);
      if (CascadeIfMatched(random)) {
        EndFill(r.fill);
        return false;
      }
      ClearCurrentDot();
      CheckPossibleMoves(random);
      r.stage = 3;
      Wait(r, wait);
      return true;
    case 3:
      PossibleMovesOverTheLimit(random);
      if (state_ != GameState::pause && MayHandBack(r.fill)) state_ = GameState::move;
      r.stage = 4;
      Wait(r, wait);
      return true;
    case 4: {
      // Reset before the last look for matches, so a cascade found here raises the streak from 1
      // to 2.
      streak_ = 1;
      makeSlime_ = true;
      DestroyHint();
      if (CascadeIfMatched(random)) {
        EndFill(r.fill);
        return false;
      }
      ClearCurrentDot();
      const bool mayHandBack = MayHandBack(r.fill);
      EndFill(r.fill);
      if (mayHandBack) {
        HandBack();
      } else {
        // Only shuffles leave a debt for ReleaseAfterShuffles to pay. A newer fill makes its own
        // decision, and a pending collapse starts a fill that will.
        if (pendingShuffles_ > 0) handBackWithheld_ = true;
        CheckPauseOrMove();
      }
      r.stage = 5;
      Wait(r, wait);
      return true;
    }
    default:
      return false;
  }
}

// Makes the hand-back that RunFill put off, once no shuffle, collapse or fill is left; with none
// owed it does nothing.
void PlayModel::ReleaseAfterShuffles() {
  if (!handBackWithheld_ || pendingShuffles_ > 0 || pendingCollapses_ > 0 ||
      !runningFills_.empty()) {
    return;
  }
  handBackWithheld_ = false;
  HandBack();
}

void PlayModel::CheckToMakeSlime(Random& random) {
  if (!makeSlime_) return;
  const auto& slime = tileAt_[At(static_cast<int>(ObstacleKind::Slime))];
  // With no slime on the board there is nothing to grow from, and the board view need not be
  // filled.
  if (std::none_of(slime.begin(), slime.end(), [](int t) { return t >= 0; })) return;
  BoardModel& board = scratch_;
  FillBoard(board);
  const SlimeGrowth growth = GrowSlime(board, random);
  if (growth.cell < 0) return;
  const int column = growth.cell / height_;
  const int row = growth.cell % height_;
  // The piece on the chosen cell is destroyed before the slime tile is added there.
  if (const int id = PieceAt(column, row); id >= 0) Destroy(id);
  AddTile(ObstacleKind::Slime, column, row, settings_.slimeHitPoints, settings_.slimeTag);
  tiles_.back().started = false;
}

}  // namespace m3
