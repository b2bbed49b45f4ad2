// The play model: building a position, reading it, and the goals, counter, score and hints.
#include "board/PlayModel.h"

#include <algorithm>
#include <array>

#include "board/MoveSearch.h"
#include "board/PlayModelDetail.h"
#include "platform/Random.h"
#include "platform/Saturating.h"

namespace m3 {

// Unless both sizes are positive, both become 0, so the grid is empty and the cell loops do
// nothing. grid_ is sized from width_ and height_, and blank_ from grid_, so the members must stay
// declared in that order. Cells run column by column: with height 8, column 2, row 3 is cell 2 * 8
// + 3 = 19.
PlayModel::PlayModel(int width, int height, const PlaySettings& settings)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      settings_(settings),
      grid_(At(width_ * height_), -1),
      blank_(grid_.size(), 0),
      hintSeconds_(settings.hintDelay) {
  for (auto& kind : tileAt_) kind.assign(grid_.size(), -1);
}

// ------------------------------------------------------------------ building

int PlayModel::AddPiece(int column, int row, Tag tag, std::uint8_t bombs, Vec2 at,
                        bool registered) {
  // A piece's id is its index in pieces_, so entries must keep their places: grid_, live_ and the
  // routines refer to pieces by that number.
  Piece made;
  made.tag = tag;
  made.bombs = bombs;
  made.column = column;
  made.row = row;
  made.at = at;
  made.atFrame = frame_;
  // Only a piece placed exactly on its cell starts at rest. Any other place, even a fraction off,
  // makes it glide.
  made.gliding = !(at.x == static_cast<float>(column) && at.y == static_cast<float>(row));
  made.createdFrame = frame_;
  made.started = true;
  pieces_.push_back(made);
  const int id = static_cast<int>(pieces_.size()) - 1;
  live_.push_back(id);
  // A plain Changed() is enough here: no cell names the new piece yet, so the board view has
  // nothing to read again. SetCell below reports the cell if the piece is registered.
  Changed();
  Wake(id);
  // SetCell also wakes a piece the cell named before, so it must come after the new piece is in
  // pieces_. An unregistered piece, or one outside the board, lives without a grid entry.
  if (registered && InBoard(column, row)) SetCell(Cell(column, row), id);
  piecesBusy_ = true;
  return id;
}

// The cell must lie on the board, as nothing here checks it. A second tile of the same kind on a
// cell takes over the tileAt_ entry, while the first stays in tiles_.
void PlayModel::AddTile(ObstacleKind kind, int column, int row, int hitPoints, Tag tag) {
  Tile tile{kind, Cell(column, row), hitPoints, tag};
  tile.createdFrame = frame_;
  tile.started = true;
  tiles_.push_back(tile);
  tilesStirring_ = true;
  // Ends the run of clock-only frames, so that the next step looks at the new tile.
  lightUntil_ = 0;
  tileAt_[At(static_cast<int>(kind))][At(tile.cell)] = static_cast<int>(tiles_.size()) - 1;
  // Two flags, because the rules' view and the move search each take the obstacles at their own
  // time and clear only their own flag.
  obstaclesChanged_ = true;
  searchObstaclesChanged_ = true;
}

// goalTags_ runs parallel to goals_, and CountGoal reads both with one index, so the goals may
// only be replaced through here.
void PlayModel::SetGoals(std::vector<BlankGoal> goals) {
  goals_ = std::move(goals);
  goalTags_.clear();
  for (const BlankGoal& goal : goals_) goalTags_.emplace_back(goal.matchValue);
}

PlayModel PlayModel::StartLevel(const Level& level, const PlaySettings& settings,
                                const Authored& authored, Random& random) {
  PlayModel model(level.width, level.height, settings);
  // Room for the first deal and the refills of a play's first turns.
  const std::size_t cells = model.grid_.size();
  model.pieces_.reserve(cells * 4);
  model.live_.reserve(cells);
  model.unstarted_.reserve(cells);
  model.awake_.reserve(cells * 4 / 64 + 1);
  for (const TileType& tile : level.boardLayout) {
    if (tile.tileKind == TileKind::Blank && model.InBoard(tile.x, tile.y)) {
      model.SetHole(tile.x, tile.y);
    }
  }
  // Tiles are made kind by kind, not in layout order, so tiles_ holds every breakable before the
  // first lock, then concrete, then slime.
  const std::pair<TileKind, ObstacleKind> kinds[] = {{TileKind::Breakable, ObstacleKind::Breakable},
                                                     {TileKind::Lock, ObstacleKind::Lock},
                                                     {TileKind::Concrete, ObstacleKind::Concrete},
                                                     {TileKind::Slime, ObstacleKind::Slime}};
  for (const auto& [tileKind, kind] : kinds) {
    const auto k = At(static_cast<int>(kind));
    for (const TileType& tile : level.boardLayout) {
      if (tile.tileKind == tileKind && model.InBoard(tile.x, tile.y)) {
        model.AddTile(kind, tile.x, tile.y, authored.hitPoints[k], authored.tags[k]);
        // AddTile marks its tile as started, but one laid down by the level has its start still to
        // come.
        model.tiles_.back().started = false;
      }
    }
  }
  std::vector<Tag> dealt;
  std::vector<std::uint32_t> colours;
  for (const Template& from : level.dots) {
    dealt.push_back(from.tag);
    // A colour is the tag's id plus 1, which leaves 0 free to mean an empty cell.
    colours.push_back(from.tag.id() + 1);
  }
  model.SetColours(dealt);
  // The board as the draws read it: filled once, then each new piece written into it.
  BoardModel board;
  model.FillBoard(board);
  for (int column = 0; column < model.width_; ++column) {
    for (int row = 0; row < model.height_; ++row) {
      const int cell = model.Cell(column, row);
      // Holes, concrete and slime get no piece and use up no draw. A locked or breakable cell does
      // get one.
      if (model.blank_[At(cell)] != 0 || model.HasTile(ObstacleKind::Concrete, cell) ||
          model.HasTile(ObstacleKind::Slime, cell) || dealt.empty()) {
        continue;
      }
      const int chosen = DrawColour(board, column, row, colours, random, "SetUp");
      // The next draw reads this board, so each colour must be written before the loop moves on.
      board.colours[At(cell)] = colours[At(chosen)];
      // With an offSet of 5, the piece for row 2 is made at height 7. That is not its cell, so
      // AddPiece marks it as gliding.
      const Vec2 above{static_cast<float>(column),
                       static_cast<float>(row) + static_cast<float>(settings.offSet)};
      const int id = model.AddPiece(column, row, dealt[At(chosen)], 0, above);
      // AddPiece marks a piece as started. The flag is taken back and the id listed in unstarted_,
      // and the two must agree.
      model.pieces_[At(id)].started = false;
      model.unstarted_.push_back(id);
    }
  }
  model.checkPossibleMoves_ = authored.checkPossibleMoves;
  const EndGameRequirements& ending = level.endGameRequirements;
  model.SetCounter(ending.gameType, ending.counterValue,
                   ending.gameType == GameType::Time ? 1.0f : 0.0f);
  // The goals are copied because the level is read-only here and may carry counts, which a new
  // play resets.
  std::vector<BlankGoal> goals = level.levelGoals;
  for (BlankGoal& goal : goals) goal.numberCollected = 0;
  model.SetGoals(std::move(goals));
  model.SetScore(0, 0, level.scoreGoals);
  return model;
}

PlayModel PlayModel::FromBoard(const BoardModel& board, std::vector<Tag> dealt,
                               const PlaySettings& settings, const Authored& authored) {
  PlayModel model(board.width, board.height, settings);
  const std::pair<const std::vector<int>*, ObstacleKind> grids[] = {
      {&board.breakable, ObstacleKind::Breakable},
      {&board.lock, ObstacleKind::Lock},
      {&board.concrete, ObstacleKind::Concrete},
      {&board.slime, ObstacleKind::Slime}};
  for (const auto& [grid, kind] : grids) {
    for (int c = 0; c < board.width; ++c) {
      for (int r = 0; r < board.height; ++r) {
        const int hp = (*grid)[At(board.Cell(c, r))];
        if (hp > 0) model.AddTile(kind, c, r, hp, authored.tags[At(static_cast<int>(kind))]);
      }
    }
  }
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      const auto cell = At(board.Cell(c, r));
      if (board.blank[cell] != 0) model.SetHole(c, r);
      const std::uint32_t colour = board.colours[cell];
      if (colour == 0) continue;
      // A colour bomb is accepted even when it is not among the dealt tags, so its tag is the one
      // to fall back on. The test after the loop then drops a colour that matches neither.
      Tag tag = ColourBombTag();
      for (const Tag& known : dealt) {
        if (known.id() + 1 == colour) tag = known;
      }
      if (tag.id() + 1 != colour) continue;  // a colour never dealt
      // The place equals the cell, so the piece is at rest from the start.
      model.AddPiece(c, r, tag, board.bombs[cell],
                     Vec2{static_cast<float>(c), static_cast<float>(r)});
    }
  }
  model.SetColours(std::move(dealt));
  model.checkPossibleMoves_ = authored.checkPossibleMoves;
  // A new model is paused. A board given as a value is ready for a swipe at once.
  model.state_ = GameState::move;
  return model;
}

// The routine goes in front because routines_ is kept in the order the waits began, and the
// intro's wait is older than those already listed.
void PlayModel::SetIntroHandOver(std::int64_t frame) {
  Routine intro{Job::kIntro};
  intro.stage = 3;
  intro.resume = frame;
  routines_.insert(routines_.begin(), intro);
  lightUntil_ = 0;
}

void PlayModel::AddScanDue() {
  Routine scan{Job::kScan};
  scan.stage = 1;
  // Due one frame on, and put last, as its wait is the newest.
  scan.resume = frame_ + 1;
  routines_.push_back(scan);
  lightUntil_ = 0;
}

// ------------------------------------------------------------------ reading

void PlayModel::ViewPiece(int id) const {
  // While the view is not live, the next fill reads every cell anyway, so nothing needs listing.
  if (!viewLive_) return;
  // Grown to the number of pieces rather than to this id, so that the list seldom has to grow
  // again.
  if (viewPieceListed_.size() <= At(id)) viewPieceListed_.resize(pieces_.size(), 0);
  if (viewPieceListed_[At(id)] != 0) return;
  viewPieceListed_[At(id)] = 1;
  viewPieces_.push_back(id);
}

namespace {

// Writes the pieces' fields of a board view, cell by cell, through plain pointers: the writes
// cannot then alias the model's own lists.
class PieceFields {
 public:
  // The pointers hold only while the vectors keep their storage. Make this after the board has its
  // size, and let no piece be added while it is in use.
  PieceFields(BoardModel& into, const std::vector<int>& grid,
              const std::vector<PlayModel::Piece>& pieces)
      : grid_(grid.data()),
        pieces_(pieces.data()),
        colours_(into.colours.data()),
        bombs_(into.bombs.data()),
        matched_(into.matched.data()),
        headedColumn_(into.headedColumn.data()),
        headedRow_(into.headedRow.data()) {}

  [[nodiscard]] int PieceOn(int cell) const { return grid_[cell]; }
  // The cell (column, row) as the rules read it: its piece, or nothing.
  void Read(int cell, int column, int row) const {
    const int id = grid_[cell];
    // A cell can still name a piece that has gone. It reads as empty, headed for itself.
    if (id < 0 || pieces_[id].gone) {
      colours_[cell] = 0;
      bombs_[cell] = 0;
      matched_[cell] = 0;
      headedColumn_[cell] = column;
      headedRow_[cell] = row;
      return;
    }
    const PlayModel::Piece& p = pieces_[id];
    colours_[cell] = p.tag.id() + 1;
    bombs_[cell] = p.bombs;
    matched_[cell] = p.matched ? 1 : 0;
    headedColumn_[cell] = p.column;
    headedRow_[cell] = p.row;
  }

 private:
  const int* grid_;
  const PlayModel::Piece* pieces_;
  std::uint32_t* colours_;
  std::uint8_t* bombs_;
  std::uint8_t* matched_;
  int* headedColumn_;
  int* headedRow_;
};

}  // namespace

// Brings scratch_ up to date from the two lists of changes, then empties both. It relies on an
// earlier full read for every cell not touched here.
void PlayModel::ApplyViewChanges() const {
  const PieceFields fields(scratch_, grid_, pieces_);
  const int height = height_;
  for (const int cell : viewCells_) fields.Read(cell, cell / height, cell % height);
  viewCells_.clear();
  if (viewPieces_.empty()) return;
  const char* listed = viewPieceListed_.data();
  const auto known = static_cast<int>(viewPieceListed_.size());
  const int cells = width_ * height;
  // A piece does not know which cells name it, and its own column and row may already point
  // elsewhere, so the whole grid is searched for the listed ids.
  for (int cell = 0; cell < cells; ++cell) {
    const int id = fields.PieceOn(cell);
    if (id >= 0 && id < known && listed[id] != 0) fields.Read(cell, cell / height, cell % height);
  }
  // Only the marks that were set are cleared, which spares a pass over every piece ever made.
  for (const int id : viewPieces_) viewPieceListed_[At(id)] = 0;
  viewPieces_.clear();
}

// There is one such board, so the next call overwrites whatever a rule wrote into the last.
// scratch_ itself must stay unwritten, since later fills refresh only its changed parts.
BoardModel& PlayModel::RuleBoard() {
  FillBoard(scratch_);
  ruleBoard_ = scratch_;
  return ruleBoard_;
}

void PlayModel::FillBoard(BoardModel& into) const {
  const bool fresh = into.width != width_ || into.height != height_;
  const bool scratch = &into == &scratch_;
  if (fresh) into = BoardModel(width_, height_);
  // The holes and obstacles change seldom: the scratch board keeps them until they do.
  if (fresh || &into != &scratch_ || obstaclesChanged_) {
    auto hitPoints = [this](ObstacleKind kind, int cell) {
      const int tile = tileAt_[At(static_cast<int>(kind))][At(cell)];
      // A tile worn down to 0 or below still blocks its cell while the grid names it, so it reads
      // as 1, never as no obstacle.
      if (tile < 0) return 0;
      const int hp = tiles_[At(tile)].hitPoints;
      return hp > 0 ? hp : 1;
    };
    for (int cell = 0; cell < width_ * height_; ++cell) {
      const auto c = At(cell);
      into.blank[c] = blank_[c];
      into.breakable[c] = hitPoints(ObstacleKind::Breakable, cell);
      into.lock[c] = hitPoints(ObstacleKind::Lock, cell);
      into.concrete[c] = hitPoints(ObstacleKind::Concrete, cell);
      into.slime[c] = hitPoints(ObstacleKind::Slime, cell);
    }
    // The flag speaks for scratch_ alone. Filling another board must leave it set, or scratch_
    // would keep old obstacles.
    if (&into == &scratch_) obstaclesChanged_ = false;
  }
  if (scratch && viewLive_ && !fresh) {
    // Only what changed since the view was last read is read again.
    ApplyViewChanges();
    return;
  }
  const PieceFields fields(into, grid_, pieces_);
  int cell = 0;
  for (int column = 0; column < width_; ++column) {
    for (int row = 0; row < height_; ++row, ++cell) fields.Read(cell, column, row);
  }
  if (scratch) {
    // A full read covers every listed change, so the lists start afresh from here.
    viewLive_ = true;
    viewCells_.clear();
    for (const int id : viewPieces_) viewPieceListed_[At(id)] = 0;
    viewPieces_.clear();
  }
}

BoardModel PlayModel::Board() const {
  BoardModel& board = scratch_;
  FillBoard(board);
  return board;
}

bool PlayModel::Settled() const {
  if (state_ != GameState::move || IsSettling()) return false;
  for (int c = 0; c < width_; ++c) {
    for (int r = 0; r < height_; ++r) {
      const int id = PieceAt(c, r);
      if (id < 0) continue;
      // The stored place of a gliding piece may be some frames old, so it is worked out for this
      // frame. The comparison is with the cell that names the piece, not the piece's own column
      // and row.
      const Vec2 at = pieces_[At(id)].gliding ? Position(id, frame_) : pieces_[At(id)].at;
      if (at.x != static_cast<float>(c) || at.y != static_cast<float>(r)) return false;
    }
  }
  return true;
}

void PlayModel::FillSearch() const {
  const auto cells = grid_.size();
  // Adding a hole or a tile does not clear searchFresh_, so the obstacle flag is tested too. The
  // size test catches the first call, when nothing has been filled yet.
  if (searchFresh_ && !searchObstaclesChanged_ && search_.colours.size() == cells) return;
  searchFresh_ = true;
  // The kept answers belong to the old board and go with it.
  searchCount_ = -1;
  searchDeadlocked_ = -1;
  if (search_.colours.size() != cells || searchObstaclesChanged_) {
    search_.movable.assign(cells, 0);
    bool allMovable = true;
    for (int cell = 0; cell < width_ * height_; ++cell) {
      const bool free = !HasTile(ObstacleKind::Lock, cell) &&
                        !HasTile(ObstacleKind::Concrete, cell) &&
                        !HasTile(ObstacleKind::Slime, cell) && blank_[At(cell)] == 0;
      search_.movable[At(cell)] = free ? 1 : 0;
      allMovable = allMovable && free;
    }
    // The search takes an empty list to mean that every cell can move.
    if (allMovable) search_.movable.clear();
    searchObstaclesChanged_ = false;
  }
  search_.colours.resize(cells);
  search_.tags.clear();
  // Each tag's number, by tag id, for the tags met so far (0 for none yet).
  std::array<std::uint8_t, 256> number{};
  // Read from the rules' board view, which the model keeps: a piece's tag id + 1, 0 for none.
  FillBoard(scratch_);
  std::uint8_t* colours = search_.colours.data();
  const std::uint32_t* view = scratch_.colours.data();
  for (std::size_t cell = 0; cell < cells; ++cell) {
    colours[cell] = 0;
    if (view[cell] == 0) continue;
    const std::uint32_t tag = view[cell] - 1;
    // Tags are numbered in order of first appearance: ids 7, 3, 7 become 1, 2, 1. The table
    // answers repeats of ids below 256; larger ids are looked up in the list each time.
    if (tag < number.size() && number[tag] != 0) {
      colours[cell] = number[tag];
      continue;
    }
    auto known = std::find(search_.tags.begin(), search_.tags.end(), tag);
    if (known == search_.tags.end()) known = search_.tags.insert(search_.tags.end(), tag);
    const auto colour = static_cast<std::uint8_t>(known - search_.tags.begin() + 1);
    if (tag < number.size()) number[tag] = colour;
    search_.colours[cell] = colour;
  }
}

std::vector<MoveSearch::Swap> PlayModel::LineMakingSwaps() const {
  FillSearch();
  return MoveSearch(width_, height_, search_.colours, search_.movable).LineMakingSwaps();
}

int PlayModel::CountLineMakingSwaps() const {
  FillSearch();
  if (searchCount_ < 0) {
    searchCount_ =
        MoveSearch(width_, height_, search_.colours, search_.movable).CountLineMakingSwaps();
  }
  return searchCount_;
}

bool PlayModel::Deadlocked() const {
  FillSearch();
  if (searchDeadlocked_ < 0) {
    searchDeadlocked_ =
        MoveSearch(width_, height_, search_.colours, search_.movable).Deadlocked() ? 1 : 0;
  }
  return searchDeadlocked_ != 0;
}

// ------------------------------------------------------------------ hints, goals, counter, score

void PlayModel::MarkHint(Random& random) {
  // What was left of the budget is dropped, but a debt is kept: with 4 swaps, 10 becomes 4 and -2
  // becomes 2. This happens even when the board is not in `move`.
  if (checkPossibleMoves_ > 0) checkPossibleMoves_ = 0;
  if (state_ != GameState::move) return;
  const int swaps = CountLineMakingSwaps();
  checkPossibleMoves_ += swaps;
  if (swaps == 0) return;
  // The swap picked is not kept, but the draw must be made: it keeps the later draws in step with
  // the scene's.
  random.Range(0, swaps, "PickOneRandomly");
  hintShown_ = true;
}

void PlayModel::PieceCleared(Tag tag) { CountGoal(tag); }

void PlayModel::CountGoal(Tag tag) {
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    // Goals that share a tag all count the same piece, and a goal goes on counting past what it
    // needs.
    if (goalTags_[i] == tag) ++goals_[i].numberCollected;
  }
  std::size_t met = 0;
  for (const BlankGoal& goal : goals_) {
    if (goal.numberCollected >= goal.numberNeeded) ++met;
  }
  if (met >= goals_.size()) WinGame();
}

void PlayModel::DecreaseCounter() {
  // A paused board uses up no moves or seconds, and an ended level stays paused, so this stops the
  // count there too.
  if (state_ == GameState::pause) return;
  --counter_;
  if (counter_ <= 0) LoseGame();
}

void PlayModel::LoseGame() {
  counter_ = 0;
  // Ended() reads this value; winOrLose_ tells a loss, 2, from a win, 1.
  pauseOrMove_ = 1;
  winOrLose_ = 2;
  state_ = GameState::pause;
}

void PlayModel::WinGame() {
  // CountGoal calls this again for each piece cleared after the goals are met. Only the first call
  // still sees what was left: with 7 moves it keeps 7, while later calls find 0.
  if (counterAtWin_ < 0) counterAtWin_ = counter_;
  counter_ = 0;
  pauseOrMove_ = 1;
  winOrLose_ = 1;
  state_ = GameState::pause;
}

void PlayModel::AddScore(int points) {
  score_ = SaturatingAdd(score_, points);
  for (std::size_t i = 0; i < scoreGoals_.size(); ++i) {
    // A goal must be passed, not just reached. With goals 100, 200 and 300, a jump from 0 to 250
    // gives two stars in one call, while exactly 100 gives none. The test on stars_ stops a goal
    // from paying twice.
    if (score_ > scoreGoals_[i] && stars_ < static_cast<int>(i) + 1) ++stars_;
  }
}

}  // namespace m3
