#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardModel.h"
#include "board/GameState.h"
#include "board/Level.h"
#include "platform/Seconds.h"
#include "platform/Tag.h"
#include "platform/Vec2.h"

namespace m3 {

class Random;

// What the level scene authors for a play: the board's, the hints' and the pieces' values.
struct PlaySettings {
  FrameTime frameTime{1, 60};
  float refillDelay = 0.2f;
  int offSet = 5;
  float hintDelay = 5.0f;
  float swipeResist = 1.0f;
  int basePieceValue = 20;
  int clearingSounds = 0;  // clips a clearing draws one from; 0 when the sound is off
  Tag slimeTag;            // the tag of a slime tile grown during play
  int slimeHitPoints = 1;
};

// Why a shuffle was started by the end-of-turn tests (the same four causes `match3 sim` counts).
enum class ShuffleReason { kDeadlock, kBusyHint, kFewMoves, kManyMoves };

// A level in play as a plain value, stepped frame by frame exactly as the level scene steps it:
// the pieces (each with its cell, the cell it is headed for, its place while it glides, its
// marks and bombs), the obstacles, the board's state and turn counters, the hint countdown, the
// move or time counter, the goals and the score, and the routines of a turn under way (the swap's
// check, the collapse, the end-of-turn routines, the shuffles, the looks for lines) with the frame
// each resumes in. Nothing of the scene runtime is used: a frame is the scene's frame with its
// input, start, update and routine phases in the same order, and every random draw is made from
// the given source in the same order as the scene makes it.
//
// Frames where nothing but the clocks run are skipped in bulk (`Advance`), which is what makes
// a whole play cost microseconds rather than milliseconds.
class PlayModel {
 public:
  struct Piece {
    // What the rules read most, first.
    Tag tag;
    std::uint8_t bombs = 0;  // BoardModel's flags
    bool matched = false;
    bool gone = false;
    bool destroying = false;  // destroyed this frame: still on the grid until the frame ends
    int column = 0;
    int row = 0;
    bool started = false;
    mutable bool gliding = false;      // not yet seen resting on its cell
    mutable Vec2 at;                   // its place after the steps of frame atFrame
    mutable std::int64_t atFrame = 0;  // a gliding piece's place is worked out when asked for
    std::int64_t createdFrame = 0;
    std::int64_t startedFrame = 0;
    int previousColumn = 0;
    int previousRow = 0;
    int other = -1;  // the partner of the last swap
    float swipeAngle = 0.0f;
  };

  struct Tile {
    ObstacleKind kind;
    int cell;
    int hitPoints;
    Tag tag;
    std::int64_t createdFrame = 0;
    bool started = false;
    bool removed = false;
  };

  PlayModel(int width, int height, const PlaySettings& settings);

  // The level as the scene starts it in frame 0: holes, obstacles (`tags` and `hitPoints` by
  // kind: breakable, lock, concrete, slime), every piece drawn ("SetUp") and made above its
  // cell, the board paused, the hints at their start, the counter full, no goal counted.
  struct Authored {
    std::array<Tag, 4> tags;
    std::array<int, 4> hitPoints{1, 1, 1, 1};
    int checkPossibleMoves = 10;
  };
  static PlayModel StartLevel(const Level& level, const PlaySettings& settings,
                              const Authored& authored, Random& random);
  // A settled board given as a value (BoardModel::FromText, say): every piece resting on its
  // cell, the board in `move`, refills drawn from `dealt` (a piece of a colour not dealt, other
  // than a colour bomb, is left out), obstacles tagged as `authored` says.
  static PlayModel FromBoard(const BoardModel& board, std::vector<Tag> dealt,
                             const PlaySettings& settings, const Authored& authored);
  // The intro's OK, pressed in the next frame: its start routine clears what setup left two
  // seconds later and hands the board over five seconds later.
  void QueueIntroOk() {
    introOk_ = true;
    lightUntil_ = 0;
  }

  // ---------------------------------------------------------------- building a position
  // A piece on (column, row) at `at` (its cell when at rest), made in the current frame and
  // named by its cell unless `registered` is false. Answers its id.
  int AddPiece(int column, int row, Tag tag, std::uint8_t bombs, Vec2 at, bool registered = true);
  void AddTile(ObstacleKind kind, int column, int row, int hitPoints, Tag tag);
  void SetHole(int column, int row) {
    blank_[static_cast<std::size_t>(Cell(column, row))] = 1;
    obstaclesChanged_ = true;
    searchObstaclesChanged_ = true;
    searchObstaclesChanged_ = true;
  }
  void SetColours(std::vector<Tag> dealt) {
    dealt_ = std::move(dealt);
    dealtColours_.clear();
    for (const Tag& tag : dealt_) dealtColours_.push_back(tag.id() + 1);
  }
  void SetGoals(std::vector<BlankGoal> goals);
  void SetCounter(GameType type, int counter, float timerSeconds) {
    gameType_ = type;
    counter_ = counter;
    timerSeconds_ = timerSeconds;
  }
  void SetScore(int score, int stars, std::vector<int> scoreGoals) {
    score_ = score;
    stars_ = stars;
    scoreGoals_ = std::move(scoreGoals);
  }
  void SetHint(float secondsLeft, bool shown, int possibleMoves) {
    hintSeconds_ = secondsLeft;
    hintShown_ = shown;
    checkPossibleMoves_ = possibleMoves;
  }
  void SetTurn(GameState state, int streak, bool makeSlime) {
    state_ = state;
    streak_ = streak;
    makeSlime_ = makeSlime;
  }
  void SetFrame(std::int64_t frame) { frame_ = frame; }
  // The level intro's start routine, still waiting to hand the board over in `frame`.
  void SetIntroHandOver(std::int64_t frame);
  // A look for lines started in this frame (by a hand-back's last matches test), due next frame.
  void AddScanDue();
  // The swap pair of the last swipe (-1 for none) and the pieces the last looks listed (-1 for
  // one that has gone since).
  void SetCurrent(int dot, int partner, bool set) {
    currentDot_ = dot;
    currentPartner_ = partner;
    currentDotSet_ = set;
  }
  // Which piece each cell names (-1 for none), asked cell by cell.
  template <class PieceOn>
  void SetGrid(const PieceOn& pieceOn) {
    for (int c = 0; c < width_; ++c) {
      for (int r = 0; r < height_; ++r) grid_[static_cast<std::size_t>(Cell(c, r))] = pieceOn(c, r);
    }
    for (const int id : live_) Wake(id);
    BoardChanged();
  }
  void SetMatches(std::vector<int> listed) {
    matches_ = std::move(listed);
    Changed();
  }
  void SetEnding(int pauseOrMove, int winOrLose) {
    pauseOrMove_ = pauseOrMove;
    winOrLose_ = winOrLose;
  }
  // A piece's swipe state: its last swipe's angle, where it came from and its partner.
  void SetSwipe(int id, float angle, int previousColumn, int previousRow, int other) {
    Piece& p = pieces_[static_cast<std::size_t>(id)];
    p.swipeAngle = angle;
    p.previousColumn = previousColumn;
    p.previousRow = previousRow;
    p.other = other;
  }
  void SetMarks(int id, bool matched, bool started) {
    pieces_[static_cast<std::size_t>(id)].matched = matched;
    pieces_[static_cast<std::size_t>(id)].started = started;
    PieceChanged(id);
    if (!started) unstarted_.push_back(id);
  }

  // ---------------------------------------------------------------- playing
  // A press on (column, row) and a release 1.5 cells towards direction 0 right, 1 up, 2 left,
  // 3 down, delivered in the next frame.
  void QueueSwipe(int column, int row, int direction);
  // One frame.
  void Step(Random& random);
  enum class Until { kFrames, kHandBack, kSettled };
  // Up to `frames` frames, stopping early once the level has ended or, for kHandBack, the state
  // is `move`, or for kSettled the board is settled. Answers the frames stepped.
  std::int64_t Advance(std::int64_t frames, Until until, Random& random);

  // What one turn did (see PlayTurn).
  struct Turn {
    bool madeLine = false;    // the swap was kept and cleared (a move used); else it swapped back
    std::int64_t frames = 0;  // the thinking, the swipe and the wait until settled
    int scoreGained = 0;
    std::vector<int> goalsGained;  // per goal of the level, what this turn collected
    std::int64_t draws = 0;        // the random draws the turn made
    bool ended = false;            // the level was won or lost
    bool won = false;
    bool capped = false;  // not settled within the bound: the turn was abandoned
  };
  // A bot's turn: `thinkSeconds` of game time pass (the clocks run), then the swipe of the piece
  // on (column, row) towards (column + dx, row + dy), then frames until the board is settled or
  // the level has ended, each wait bounded by `settleSeconds`.
  Turn PlayTurn(int column, int row, int dx, int dy, double thinkSeconds, Random& random,
                double settleSeconds = 60.0);

  // ---------------------------------------------------------------- reading
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] std::int64_t frame() const { return frame_; }
  [[nodiscard]] FrameTime frameTime() const { return settings_.frameTime; }
  [[nodiscard]] int pendingShuffles() const { return pendingShuffles_; }
  [[nodiscard]] GameState state() const { return state_; }
  [[nodiscard]] bool Ended() const { return pauseOrMove_ == 1; }
  [[nodiscard]] bool Won() const { return pauseOrMove_ == 1 && winOrLose_ == 1; }
  // A turn still under way: a collapse, an end-of-turn routine or a shuffle not finished.
  [[nodiscard]] bool IsSettling() const {
    return !runningFills_.empty() || pendingShuffles_ > 0 || pendingCollapses_ > 0;
  }
  // State `move`, nothing settling and every piece on the grid resting on its cell.
  [[nodiscard]] bool Settled() const;
  // After a hand-back every piece the grid names must be headed for that very cell (a swipe
  // reads the grid, the piece moves by its own cell): the first cell that is not, or "".
  [[nodiscard]] std::string HandBackFault() const;
  [[nodiscard]] int score() const { return score_; }
  [[nodiscard]] int stars() const { return stars_; }
  [[nodiscard]] int counter() const { return counter_; }
  [[nodiscard]] GameType gameType() const { return gameType_; }
  [[nodiscard]] const std::vector<BlankGoal>& goals() const { return goals_; }
  [[nodiscard]] int checkPossibleMoves() const { return checkPossibleMoves_; }
  [[nodiscard]] int streak() const { return streak_; }
  [[nodiscard]] bool makeSlime() const { return makeSlime_; }
  [[nodiscard]] float hintSeconds() const { return hintSeconds_; }
  [[nodiscard]] bool hintShown() const { return hintShown_; }
  [[nodiscard]] int linesMade() const { return linesMade_; }
  // The shuffles the end-of-turn tests started, by reason.
  [[nodiscard]] const std::array<int, 4>& shuffles() const { return shuffles_; }
  // The moves or seconds left when the level was first won.
  [[nodiscard]] int counterAtWin() const { return counterAtWin_; }
  [[nodiscard]] const std::vector<Tag>& dealt() const { return dealt_; }
  // The piece on a cell, or -1.
  [[nodiscard]] int PieceAt(int column, int row) const;
  [[nodiscard]] const Piece& piece(int id) const { return pieces_[static_cast<std::size_t>(id)]; }
  // Where a piece stands after the steps of frame `through` (not before its last one).
  [[nodiscard]] Vec2 Position(int id, std::int64_t through) const;
  // The board as the rules read it; View() lends the model's own copy, good until the next step.
  [[nodiscard]] BoardModel Board() const;
  [[nodiscard]] const BoardModel& View() const {
    FillBoard(scratch_);
    return scratch_;
  }
  // The swaps the hint search would list, in its order, and how many.
  [[nodiscard]] std::vector<MoveSearch::Swap> LineMakingSwaps() const;
  [[nodiscard]] int CountLineMakingSwaps() const;

 private:
  enum class Job { kCheckMove, kCollapse, kFill, kShuffle, kScan, kIntro };
  struct Routine {
    explicit Routine(Job kind) : job(kind) {}
    Job job;
    int stage = 0;
    std::int64_t resume = 0;
    int piece = -1;                 // the swiped piece (kCheckMove)
    int fill = 0;                   // kFill's number
    std::vector<int> collected;     // kShuffle's pieces
    std::uint64_t collectedAt = 0;  // and the model's changes when it collected them
  };
  struct PendingSwipe {
    int column;
    int row;
    int direction;
  };

  [[nodiscard]] int Cell(int column, int row) const { return column * height_ + row; }
  [[nodiscard]] bool InBoard(int column, int row) const {
    return column >= 0 && row >= 0 && column < width_ && row < height_;
  }
  [[nodiscard]] bool Live(int id) const;  // the piece can still be reached through a reference
  [[nodiscard]] bool HasTile(ObstacleKind kind, int cell) const;
  [[nodiscard]] bool Fillable(int column, int row) const;
  void FillBoard(BoardModel& into) const;
  void FillSearch() const;  // the move search's view of the board, into search_

  // The frame's phases.
  void DeliverInput(Random& random);
  void StartNew();
  void Update(Random& random);
  void UpdateClocks(Random& random, float delta);               // delta: the frame's length
  std::int64_t RunClocks(std::int64_t frames, Random& random);  // light frames in a row
  void UpdatePiece(int id);
  void ResumeDue(Random& random);
  void EndFrame();
  [[nodiscard]] bool Quiet() const;
  [[nodiscard]] std::int64_t NextDue() const;

  // Routines.
  void Start(Routine routine, Random& random);
  void Resume(Routine& routine, Random& random);  // runs its next part; kept while it waits
  bool RunCheckMove(Routine& r, Random& random);
  bool RunCollapse(Routine& r, Random& random);
  bool RunFill(Routine& r, Random& random);
  bool RunShuffle(Routine& r, Random& random);
  bool RunIntro(Routine& r, Random& random);
  bool RunScan(Routine& r);
  void Deal(const std::vector<int>& deck, const std::vector<int>& dealt);  // the shuffle's deal
  void Wait(Routine& r, Seconds seconds);
  void Wait(Routine& r, float seconds) { r.resume = frame_ + FramesFor(seconds); }
  // A wait's length in frames; a turn waits the same few lengths again and again, and the exact
  // conversion is slow, so each answer is kept.
  std::int64_t FramesFor(float seconds);
  void WaitFrames(Routine& r, std::int64_t frames) { r.resume = frame_ + frames; }

  // The rules as the scene runs them.
  void Register(int id);
  void Scan();
  void Swipe(const PendingSwipe& swipe, Random& random);
  void DestroyMatches(Random& random);
  void MakeBombs();
  [[nodiscard]] int ChooseBombPiece(bool needsLiveCurrent, Tag colour) const;
  void ClearPieces(Random& random);
  void HitTile(ObstacleKind kind, int cell);
  void RefillBoard(Random& random);
  bool MatchesOnBoard(Random& random);
  bool CascadeIfMatched(Random& random);
  void CheckToMakeSlime(Random& random);
  void CheckPossibleMoves(Random& random);
  void PossibleMovesOverTheLimit(Random& random);
  void StartShuffle(Random& random);
  [[nodiscard]] bool Deadlocked() const;
  [[nodiscard]] bool MayHandBack(int fill) const;
  void HandBack();
  void CheckPauseOrMove();
  void ReleaseAfterShuffles();
  void ClearCurrentDot() {
    currentDot_ = -1;
    currentPartner_ = -1;
    currentDotSet_ = false;
  }
  void EndFill(int fill);
  void MarkHint(Random& random);
  void DestroyHint() {
    if (!hintShown_) return;
    hintShown_ = false;
    hintSeconds_ = settings_.hintDelay;
  }
  void PieceCleared(Tag tag);
  void CountGoal(Tag tag);
  void DecreaseCounter();
  void LoseGame();
  void WinGame();
  void AddScore(int points);
  void Destroy(int id);
  void Wake(int id);  // the piece's next steps may do something
  // Something a look for lines or a rule reads has changed: the last look and the move
  // search's view no longer stand for the model. The rules' board view (scratch_) is told
  // what changed: a cell's entry, a piece's fields (any cell naming it), or anything at all.
  void Changed() {
    ++changes_;
    scanClean_ = false;
    searchFresh_ = false;
  }
  void CellChanged(int cell) {
    Changed();
    if (!viewLive_) return;
    viewCells_.push_back(cell);
    if (viewCells_.size() > 4 * grid_.size()) viewLive_ = false;  // cheaper read whole
  }
  void PieceChanged(int id) {
    Changed();
    ViewPiece(id);
  }
  void BoardChanged() {
    Changed();
    viewLive_ = false;
  }
  void ViewPiece(int id) const;  // the cells naming the piece are to be read again
  void ApplyViewChanges() const;
  // The board for a rule that writes into the board it is given: a copy of the view.
  BoardModel& RuleBoard();
  void Retarget(int id);           // before a piece's cell changes
  void SetCell(int cell, int id);  // a grid write; wakes the piece the cell named
  [[nodiscard]] int NextAwake(int from) const;

  int width_;
  int height_;
  PlaySettings settings_;
  std::vector<Tag> dealt_;
  std::vector<std::uint32_t> dealtColours_;  // the rules' numbers of dealt_

  std::vector<Piece> pieces_;
  std::vector<int> live_;  // the pieces not gone, in the order they were made
  std::vector<int> unstarted_;
  std::vector<std::uint64_t> awake_;  // by id: pieces that glide or must register
  std::vector<int> grid_;             // allDots: piece id or -1
  std::vector<std::uint8_t> blank_;
  std::vector<Tile> tiles_;
  std::array<std::vector<int>, 4> tileAt_;  // by kind: the tile on the grid, or -1
  std::vector<int> destroyedThisFrame_;
  std::vector<std::pair<float, std::int64_t>> waitFrames_;  // FramesFor's answers
  std::int64_t collapseFrames_ = -1;                        // the collapse's wait, once known
  std::vector<char> inDeck_;                                // the shuffle's marks, by piece
  std::vector<int> deck_;                                   // the shuffle's deck: piece ids
  std::vector<std::uint32_t> deckColours_;                  // and their colours
  std::vector<char> dealtOut_;  // by place in the deck: dealt onto the board

  std::int64_t frame_ = 0;
  std::vector<PendingSwipe> input_;
  std::vector<PendingSwipe> delivering_;  // DeliverInput's list
  bool introOk_ = false;
  std::vector<Routine> routines_;  // in the order their waits began
  std::vector<Routine> due_;       // ResumeDue's lists
  std::vector<Routine> stillWaiting_;
  bool inRoutines_ = false;   // the frame's steps are done: its routines run
  std::vector<int> matches_;  // currentMatches: each piece once, gone ones kept (-1 or gone)

  GameState state_ = GameState::pause;
  int streak_ = 1;
  bool makeSlime_ = true;
  int currentDot_ = -1;
  int currentPartner_ = -1;
  bool currentDotSet_ = false;
  int fillsStarted_ = 0;
  std::vector<int> runningFills_;
  int pendingShuffles_ = 0;
  int pendingCollapses_ = 0;
  bool handBackWithheld_ = false;

  float hintSeconds_ = 5.0f;
  bool hintShown_ = false;
  int checkPossibleMoves_ = 10;

  GameType gameType_ = GameType::Moves;
  int counter_ = 0;
  float timerSeconds_ = 0.0f;
  int pauseOrMove_ = 0;
  int winOrLose_ = 0;
  std::vector<BlankGoal> goals_;
  std::vector<Tag> goalTags_;
  int score_ = 0;
  int stars_ = 0;
  std::vector<int> scoreGoals_;

  int linesMade_ = 0;
  std::array<int, 4> shuffles_{};
  int counterAtWin_ = -1;
  bool piecesBusy_ = false;  // some piece moves or must register on its cell
  // Counts Changed(), Destroy() and the looks' marks: while it stands, so does the board.
  std::uint64_t changes_ = 0;
  std::uint64_t matchedAt_ = ~std::uint64_t{0};  // MatchesOnBoard's last answer and its count
  bool matchedOnBoard_ = false;
  bool tilesStirring_ = false;   // some tile is to start, wear out or leave its cell
  std::int64_t lightUntil_ = 0;  // frames up to this one only run the clocks
  bool scanClean_ = false;       // nothing a look for lines reads has changed since the last
  mutable BoardModel scratch_;   // the board as the rules read it, read again where it changed
  // scratch_'s piece fields stand for the model but for the cells and pieces listed since.
  mutable bool viewLive_ = false;
  mutable std::vector<int> viewCells_;
  mutable std::vector<int> viewPieces_;
  mutable std::vector<char> viewPieceListed_;  // by piece id
  BoardModel ruleBoard_;
  mutable bool obstaclesChanged_ = true;        // since scratch_ last took the holes and obstacles
  mutable bool searchObstaclesChanged_ = true;  // since search_ last took the movable cells
  struct SearchView {
    std::vector<std::uint8_t> colours;  // a number per tag in order of first appearance
    std::vector<std::uint8_t> movable;  // empty: every cell
    std::vector<std::uint32_t> tags;
  };
  mutable SearchView search_;
  mutable bool searchFresh_ = false;  // search_ holds the model as it stands
  mutable int searchCount_ = -1;      // its answers while it does, -1 until asked
  mutable int searchDeadlocked_ = -1;
};

// The reads every rule makes, inline: a turn makes hundreds of thousands.

inline bool PlayModel::Live(int id) const {
  return id >= 0 && !pieces_[static_cast<std::size_t>(id)].gone;
}

inline int PlayModel::PieceAt(int column, int row) const {
  const int id = grid_[static_cast<std::size_t>(Cell(column, row))];
  return Live(id) ? id : -1;
}

inline bool PlayModel::HasTile(ObstacleKind kind, int cell) const {
  return tileAt_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(cell)] >= 0;
}

inline void PlayModel::Wake(int id) {
  const auto word = static_cast<std::size_t>(id / 64);
  if (word >= awake_.size()) awake_.resize(word + 1, 0);
  awake_[word] |= std::uint64_t{1} << (id % 64);
  piecesBusy_ = true;
  lightUntil_ = 0;
}

inline void PlayModel::SetCell(int cell, int id) {
  int& entry = grid_[static_cast<std::size_t>(cell)];
  if (entry >= 0 && entry != id && !pieces_[static_cast<std::size_t>(entry)].gone) Wake(entry);
  entry = id;
  CellChanged(cell);
}

inline bool PlayModel::Fillable(int column, int row) const {
  const int cell = Cell(column, row);
  return blank_[static_cast<std::size_t>(cell)] == 0 && !HasTile(ObstacleKind::Concrete, cell) &&
         !HasTile(ObstacleKind::Slime, cell);
}

}  // namespace m3
