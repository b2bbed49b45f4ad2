#include "board/PlayModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "board/MoveSearch.h"
#include "platform/Random.h"
#include "platform/Saturating.h"

namespace m3 {

namespace {

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

const Tag& ColourBombTag() {
  static const Tag tag("Color Bomb");
  return tag;
}

std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace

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
  Piece made;
  made.tag = tag;
  made.bombs = bombs;
  made.column = column;
  made.row = row;
  made.at = at;
  made.atFrame = frame_;
  made.gliding = !(at.x == static_cast<float>(column) && at.y == static_cast<float>(row));
  made.createdFrame = frame_;
  made.started = true;
  pieces_.push_back(made);
  const int id = static_cast<int>(pieces_.size()) - 1;
  live_.push_back(id);
  scanClean_ = false;
  Wake(id);
  if (registered && InBoard(column, row)) SetCell(Cell(column, row), id);
  piecesBusy_ = true;
  return id;
}

void PlayModel::AddTile(ObstacleKind kind, int column, int row, int hitPoints, Tag tag) {
  Tile tile{kind, Cell(column, row), hitPoints, tag};
  tile.createdFrame = frame_;
  tile.started = true;
  tiles_.push_back(tile);
  lightUntil_ = 0;
  tileAt_[At(static_cast<int>(kind))][At(tile.cell)] = static_cast<int>(tiles_.size()) - 1;
  obstaclesChanged_ = true;
  searchObstaclesChanged_ = true;
}

void PlayModel::SetGoals(std::vector<BlankGoal> goals) {
  goals_ = std::move(goals);
  goalTags_.clear();
  for (const BlankGoal& goal : goals_) goalTags_.emplace_back(goal.matchValue);
}

PlayModel PlayModel::StartLevel(const Level& level, const PlaySettings& settings,
                                const Authored& authored, Random& random) {
  PlayModel model(level.width, level.height, settings);
  for (const TileType& tile : level.boardLayout) {
    if (tile.tileKind == TileKind::Blank && model.InBoard(tile.x, tile.y)) {
      model.SetHole(tile.x, tile.y);
    }
  }
  const std::pair<TileKind, ObstacleKind> kinds[] = {{TileKind::Breakable, ObstacleKind::Breakable},
                                                     {TileKind::Lock, ObstacleKind::Lock},
                                                     {TileKind::Concrete, ObstacleKind::Concrete},
                                                     {TileKind::Slime, ObstacleKind::Slime}};
  for (const auto& [tileKind, kind] : kinds) {
    const auto k = At(static_cast<int>(kind));
    for (const TileType& tile : level.boardLayout) {
      if (tile.tileKind == tileKind && model.InBoard(tile.x, tile.y)) {
        model.AddTile(kind, tile.x, tile.y, authored.hitPoints[k], authored.tags[k]);
        model.tiles_.back().started = false;
      }
    }
  }
  std::vector<Tag> dealt;
  std::vector<std::uint32_t> colours;
  for (const Template& from : level.dots) {
    dealt.push_back(from.tag);
    colours.push_back(from.tag.id() + 1);
  }
  model.SetColours(dealt);
  BoardModel board;
  for (int column = 0; column < model.width_; ++column) {
    for (int row = 0; row < model.height_; ++row) {
      const int cell = model.Cell(column, row);
      if (model.blank_[At(cell)] != 0 || model.HasTile(ObstacleKind::Concrete, cell) ||
          model.HasTile(ObstacleKind::Slime, cell) || dealt.empty()) {
        continue;
      }
      model.FillBoard(board);
      const int chosen = DrawColour(board, column, row, colours, random, "SetUp");
      const Vec2 above{static_cast<float>(column),
                       static_cast<float>(row) + static_cast<float>(settings.offSet)};
      const int id = model.AddPiece(column, row, dealt[At(chosen)], 0, above);
      model.pieces_[At(id)].started = false;
      model.unstarted_.push_back(id);
    }
  }
  model.checkPossibleMoves_ = authored.checkPossibleMoves;
  const EndGameRequirements& ending = level.endGameRequirements;
  model.SetCounter(ending.gameType, ending.counterValue,
                   ending.gameType == GameType::Time ? 1.0f : 0.0f);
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
      Tag tag = ColourBombTag();
      for (const Tag& known : dealt) {
        if (known.id() + 1 == colour) tag = known;
      }
      if (tag.id() + 1 != colour) continue;  // a colour never dealt
      model.AddPiece(c, r, tag, board.bombs[cell],
                     Vec2{static_cast<float>(c), static_cast<float>(r)});
    }
  }
  model.SetColours(std::move(dealt));
  model.checkPossibleMoves_ = authored.checkPossibleMoves;
  model.state_ = GameState::move;
  return model;
}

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
  scan.resume = frame_ + 1;
  routines_.push_back(scan);
  lightUntil_ = 0;
}

// ------------------------------------------------------------------ reading

bool PlayModel::Live(int id) const { return id >= 0 && !pieces_[At(id)].gone; }

int PlayModel::PieceAt(int column, int row) const {
  const int id = grid_[At(Cell(column, row))];
  return Live(id) ? id : -1;
}

bool PlayModel::HasTile(ObstacleKind kind, int cell) const {
  return tileAt_[At(static_cast<int>(kind))][At(cell)] >= 0;
}

bool PlayModel::Fillable(int column, int row) const {
  const int cell = Cell(column, row);
  return blank_[At(cell)] == 0 && !HasTile(ObstacleKind::Concrete, cell) &&
         !HasTile(ObstacleKind::Slime, cell);
}

void PlayModel::FillBoard(BoardModel& into) const {
  const bool fresh = into.width != width_ || into.height != height_;
  if (fresh) into = BoardModel(width_, height_);
  // The holes and obstacles change seldom: the scratch board keeps them until they do.
  if (fresh || &into != &scratch_ || obstaclesChanged_) {
    auto hitPoints = [this](ObstacleKind kind, int cell) {
      const int tile = tileAt_[At(static_cast<int>(kind))][At(cell)];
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
    if (&into == &scratch_) obstaclesChanged_ = false;
  }
  for (int cell = 0; cell < width_ * height_; ++cell) {
    const auto c = At(cell);
    const int id = grid_[c];
    if (!Live(id)) {
      into.colours[c] = 0;
      into.bombs[c] = 0;
      into.matched[c] = 0;
      into.headedColumn[c] = cell / height_;
      into.headedRow[c] = cell % height_;
      continue;
    }
    const Piece& p = pieces_[At(id)];
    into.colours[c] = p.tag.id() + 1;
    into.bombs[c] = p.bombs;
    into.matched[c] = p.matched ? 1 : 0;
    into.headedColumn[c] = p.column;
    into.headedRow[c] = p.row;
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
      const Vec2 at = pieces_[At(id)].gliding ? Position(id, frame_) : pieces_[At(id)].at;
      if (at.x != static_cast<float>(c) || at.y != static_cast<float>(r)) return false;
    }
  }
  return true;
}

void PlayModel::FillSearch() const {
  const auto cells = grid_.size();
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
    if (allMovable) search_.movable.clear();
    searchObstaclesChanged_ = false;
  }
  search_.colours.assign(cells, 0);
  search_.tags.clear();
  // Each tag's number, by tag id, for the tags met so far (0 for none yet).
  std::array<std::uint8_t, 256> number{};
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const int id = grid_[cell];
    if (!Live(id)) continue;
    const std::uint32_t tag = pieces_[At(id)].tag.id();
    if (tag < number.size() && number[tag] != 0) {
      search_.colours[cell] = number[tag];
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
  return MoveSearch(width_, height_, search_.colours, search_.movable).CountLineMakingSwaps();
}

bool PlayModel::Deadlocked() const {
  FillSearch();
  return MoveSearch(width_, height_, search_.colours, search_.movable).Deadlocked();
}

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
  return std::none_of(tiles_.begin(), tiles_.end(),
                      [](const Tile& t) { return !t.removed && t.hitPoints <= 0; });
}

void PlayModel::Step(Random& random) {
  ++frame_;
  if (frame_ <= lightUntil_) {
    // Only the clocks run: the hint countdown and a timed level's counter.
    Update(random);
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
    Step(random);
    ++stepped;
  }
  return stepped;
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
    if (state_ != GameState::move) {
      Advance(bound + 1, Until::kHandBack, random);
      turn.capped = state_ != GameState::move && !Ended();
    }
    if (!turn.capped) {
      Advance(bound, Until::kSettled, random);
      turn.capped = !Settled() && !Ended();
    }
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

void PlayModel::DeliverInput(Random& random) {
  if (introOk_) {
    introOk_ = false;
    Start(Routine{Job::kIntro}, random);
  }
  std::vector<PendingSwipe> swipes;
  swipes.swap(input_);
  for (const PendingSwipe& swipe : swipes) {
    scanClean_ = false;
    Swipe(swipe, random);
  }
}

void PlayModel::StartNew() {
  if (!unstarted_.empty()) {
    std::erase_if(unstarted_, [this](int id) {
      Piece& p = pieces_[At(id)];
      if (p.gone) return true;
      if (p.started || p.destroying || p.createdFrame >= frame_) return p.started;
      p.started = true;
      p.startedFrame = frame_;
      p.bombs = 0;  // the start step clears the template's bomb flags
      scanClean_ = false;
      return true;
    });
  }
  for (Tile& t : tiles_) {
    if (!t.started && !t.removed && t.createdFrame < frame_) t.started = true;
  }
}

void PlayModel::Update(Random& random) {
  const float delta = settings_.frameTime.asFloat();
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
Vec2 GlideStep(Vec2 at, float tx, float ty) {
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

namespace {

// Whether a glide of (dx, dy) has surely ended after `frames` frames: each step leaves 0.4 of
// the way and within 0.1 the piece snaps, so under 24.4 cells (0.1 x 2.5^6) it takes six steps
// and the snap, under 10,000 thirteen and the snap; two frames spare for rounding.
bool GlideEnded(std::int64_t frames, float dx, float dy) {
  const float d = std::max(std::fabs(dx), std::fabs(dy));
  return (frames >= 9 && d < 24.4f) || (frames >= 16 && d < 10000.0f);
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
  scanClean_ = false;
  Routine scan{Job::kScan};
  scan.stage = 1;
  scan.resume = frame_ + 1;
  routines_.push_back(scan);
}

void PlayModel::ResumeDue(Random& random) {
  inRoutines_ = true;
  std::vector<Routine> current;
  current.swap(routines_);
  routines_.swap(spare_);  // empty, its room kept
  std::vector<Routine> stillWaiting;
  stillWaiting.reserve(current.size() + 4);
  for (Routine& r : current) {
    if (r.job == Job::kCheckMove && !Live(r.piece)) continue;  // its piece is gone
    if (r.resume <= frame_) {
      Resume(r, random);
    } else {
      stillWaiting.push_back(std::move(r));
    }
  }
  stillWaiting.insert(stillWaiting.end(), std::make_move_iterator(routines_.begin()),
                      std::make_move_iterator(routines_.end()));
  routines_.clear();
  spare_.swap(routines_);
  routines_.swap(stillWaiting);
}

void PlayModel::EndFrame() {
  if (!destroyedThisFrame_.empty()) {
    for (int id : destroyedThisFrame_) {
      pieces_[At(id)].gone = true;
      pieces_[At(id)].destroying = false;
      awake_[At(id / 64)] &= ~(std::uint64_t{1} << (id % 64));
    }
    destroyedThisFrame_.clear();
    for (int& entry : grid_) {
      if (entry >= 0 && pieces_[At(entry)].gone) entry = -1;
    }
    std::erase_if(live_, [this](int id) { return pieces_[At(id)].gone; });
    std::erase_if(routines_,
                  [this](const Routine& r) { return r.job == Job::kCheckMove && !Live(r.piece); });
    scanClean_ = false;
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (!tiles_[i].removed) continue;
    auto& at = tileAt_[At(static_cast<int>(tiles_[i].kind))][At(tiles_[i].cell)];
    if (at == static_cast<int>(i)) {
      at = -1;
      obstaclesChanged_ = true;
      searchObstaclesChanged_ = true;
    }
  }
  piecesBusy_ = std::any_of(awake_.begin(), awake_.end(), [](std::uint64_t w) { return w != 0; });
}

void PlayModel::Wake(int id) {
  const auto word = At(id / 64);
  if (word >= awake_.size()) awake_.resize(word + 1, 0);
  awake_[word] |= std::uint64_t{1} << (id % 64);
  piecesBusy_ = true;
  lightUntil_ = 0;
}

void PlayModel::SetCell(int cell, int id) {
  int& entry = grid_[At(cell)];
  if (entry >= 0 && entry != id && !pieces_[At(entry)].gone) Wake(entry);
  entry = id;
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
  destroyedThisFrame_.push_back(id);
}

// ------------------------------------------------------------------ routines

void PlayModel::Wait(Routine& r, Seconds seconds) {
  r.resume = frame_ + settings_.frameTime.FramesFor(seconds);
}

// A routine's first part runs at once, as a started routine does in the scene.
void PlayModel::Start(Routine routine, Random& random) {
  routine.stage = 0;
  Resume(routine, random);
}

void PlayModel::Resume(Routine& r, Random& random) {
  bool waiting = false;
  if (r.job != Job::kScan) scanClean_ = false;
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
  scanClean_ = true;
  return false;
}

bool PlayModel::RunIntro(Routine& r, Random& random) {
  switch (r.stage) {
    case 0:
      r.stage = 1;
      Wait(r, Seconds::FromFloat(1.0f));
      return true;
    case 1:
      r.stage = 2;
      Wait(r, Seconds::FromFloat(1.0f));
      return true;
    case 2:
      DestroyMatches(random);
      r.stage = 3;
      Wait(r, Seconds::FromFloat(3.0f));
      return true;
    default:
      if (state_ == GameState::pause && !IsSettling()) state_ = GameState::move;
      return false;
  }
}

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
    const Vec2 at = p.gliding ? Position(id, frame_ - 1) : p.at;
    const float dx = std::fabs(at.x - from.x);
    const float dy = std::fabs(at.y - from.y);
    if (dx > 0.5f || dy > 0.5f) continue;
    const float distance = dx * dx + dy * dy;
    if (target < 0 || distance < best) {
      target = id;
      best = distance;
    }
  }
  if (target < 0) return;
  DestroyHint();
  if (state_ != GameState::move) return;
  // The release.
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (!(std::fabs(dy) > settings_.swipeResist || std::fabs(dx) > settings_.swipeResist)) {
    state_ = GameState::move;
    return;
  }
  state_ = GameState::wait;
  const auto radians =
      static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
  Piece& swiped = pieces_[At(target)];
  swiped.swipeAngle = radians * 180.0f / 3.1415927f;
  const float a = swiped.swipeAngle;
  int mx = 0;
  int my = 0;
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
    p.other = partner;
    p.previousColumn = p.column;
    p.previousRow = p.row;
    const bool locked = HasTile(ObstacleKind::Lock, Cell(p.column, p.row)) ||
                        HasTile(ObstacleKind::Lock, Cell(p.column + mx, p.row + my));
    if (!locked && partner >= 0) {
      Retarget(partner);
      Retarget(target);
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
  const int other = pieces_[At(target)].other;
  currentPartner_ = Live(other) ? other : -1;
}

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
        };
        if ((self->bombs & BoardModel::kColorBomb) != 0) {
          matchColour(partner.tag);
          pieces_[At(r.piece)].matched = true;
        } else if ((partner.bombs & BoardModel::kColorBomb) != 0) {
          matchColour(self->tag);
          pieces_[At(self->other)].matched = true;
        }
      }
      r.stage = 1;
      Wait(r, Seconds::FromFloat(0.5f));
      return true;
    }
    case 1: {
      const int partner = Live(self->other) ? self->other : -1;
      if (!self->matched && (partner < 0 || !pieces_[At(partner)].matched)) {
        if (partner >= 0) {
          Retarget(partner);
          pieces_[At(partner)].row = self->row;
          pieces_[At(partner)].column = self->column;
        } else if (InBoard(self->column, self->row) &&
                   grid_[At(Cell(self->column, self->row))] == r.piece) {
          SetCell(Cell(self->column, self->row), -1);
        }
        Retarget(r.piece);
        self->column = self->previousColumn;
        self->row = self->previousRow;
        piecesBusy_ = true;
        r.stage = 2;
        Wait(r, Seconds::FromFloat(0.5f));
        return true;
      }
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

void PlayModel::DestroyMatches(Random& random) {
  if (matches_.size() >= 4) MakeBombs();
  matches_.clear();
  ClearPieces(random);
  Start(Routine{Job::kCollapse}, random);
}

void PlayModel::MakeBombs() {
  std::vector<int> live;
  std::vector<ListedPiece> listed;
  for (int id : matches_) {
    if (!Live(id)) continue;
    const Piece& p = pieces_[At(id)];
    live.push_back(id);
    listed.push_back({p.tag.id() + 1, p.column, p.row});
  }
  const MatchShape shape = ShapeOfMatches(listed);
  if (shape.type == 0) return;
  const Tag colour = pieces_[At(live[At(shape.index)])].tag;
  auto make = [this](int id, std::uint8_t kind) {
    Piece& p = pieces_[At(id)];
    p.matched = false;
    if (p.bombs != 0) return;
    p.bombs = kind;
    if (kind == BoardModel::kColorBomb) p.tag = ColourBombTag();
  };
  if (shape.type == 3) {
    if (!currentDotSet_ || !Live(currentDot_)) return;
    const Piece& current = pieces_[At(currentDot_)];
    int chosen = -1;
    if (current.matched && current.tag == colour) {
      chosen = currentDot_;
    } else {
      if (!Live(currentPartner_)) return;
      const Piece& partner = pieces_[At(currentPartner_)];
      if (partner.matched && partner.tag == colour) chosen = currentPartner_;
    }
    if (chosen < 0) return;
    const float a = current.swipeAngle;
    const bool inRow = (a > -45.0f && a <= 45.0f) || a >= 135.0f || a < -135.0f;
    make(chosen, inRow ? BoardModel::kRowBomb : BoardModel::kColumnBomb);
  } else if (shape.type == 2) {
    if (const int chosen = ChooseBombPiece(false, colour); chosen >= 0) {
      make(chosen, BoardModel::kAdjacentBomb);
    }
  } else if (shape.type == 1) {
    if (const int chosen = ChooseBombPiece(true, colour); chosen >= 0) {
      make(chosen, BoardModel::kColorBomb);
    }
  }
}

int PlayModel::ChooseBombPiece(bool needsLiveCurrent, Tag colour) const {
  const int current = Live(currentDot_) ? currentDot_ : -1;
  if (current >= 0 && pieces_[At(current)].matched && pieces_[At(current)].tag == colour) {
    return current;
  }
  const int partner = Live(currentPartner_) ? currentPartner_ : -1;
  if (partner < 0 || !pieces_[At(partner)].matched || !(pieces_[At(partner)].tag == colour)) {
    return -1;
  }
  const bool currentKnown = needsLiveCurrent ? current >= 0 : currentDotSet_;
  return currentKnown ? partner : -1;
}

void PlayModel::HitTile(ObstacleKind kind, int cell) {
  int& at = tileAt_[At(static_cast<int>(kind))][At(cell)];
  if (at < 0) return;
  Tile& tile = tiles_[At(at)];
  tile.hitPoints = SaturatingAdd(tile.hitPoints, -1);
  obstaclesChanged_ = true;
  searchObstaclesChanged_ = true;
  if (tile.hitPoints <= 0) at = -1;
}

void PlayModel::ClearPieces(Random& random) {
  BoardModel& board = scratch_;
  FillBoard(board);
  for (const ClearedPiece& cleared : ClearMarked(board)) {
    const int id = grid_[At(cleared.cell)];
    for (const ObstacleHit& hit : cleared.hits) {
      HitTile(hit.kind, hit.cell);
      if (hit.kind == ObstacleKind::Slime) makeSlime_ = false;
    }
    PieceCleared(pieces_[At(id)].tag);
    if (settings_.clearingSounds > 0) {
      random.Range(0, settings_.clearingSounds, "SoundManager.PlayRandomDestroyNoise");
    }
    Destroy(id);
    AddScore(SaturatingMultiply(settings_.basePieceValue, streak_));
    SetCell(cleared.cell, -1);
  }
}

bool PlayModel::RunCollapse(Routine& r, Random& random) {
  if (r.stage == 0) {
    ++pendingCollapses_;
    BoardModel& board = scratch_;
    FillBoard(board);
    for (const Fall& fall : Collapse(board)) {
      const int id = PieceAt(fall.column, fall.fromRow);
      Retarget(id);
      pieces_[At(id)].row = fall.toRow;
      SetCell(Cell(fall.column, fall.fromRow), -1);
    }
    piecesBusy_ = true;
    r.stage = 1;
    Wait(r, Seconds::FromFloat(settings_.refillDelay) * Seconds(5, 1));
    return true;
  }
  --pendingCollapses_;
  Start(Routine{Job::kFill}, random);
  return false;
}

void PlayModel::RefillBoard(Random& random) {
  BoardModel& board = scratch_;
  FillBoard(board);
  std::vector<std::uint32_t> colours;
  for (const Tag& tag : dealt_) colours.push_back(tag.id() + 1);
  for (const auto& [cell, chosen] : Refill(board, colours, random)) {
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
  for (int c = 0; c < width_; ++c) {
    for (int row = 0; row < height_; ++row) {
      const int id = PieceAt(c, row);
      if (id >= 0 && pieces_[At(id)].matched) return true;
    }
  }
  return false;
}

bool PlayModel::CascadeIfMatched(Random& random) {
  if (!MatchesOnBoard(random)) return false;
  ++streak_;
  DestroyMatches(random);
  return true;
}

void PlayModel::EndFill(int fill) { std::erase(runningFills_, fill); }

bool PlayModel::MayHandBack(int fill) const {
  const bool newerRunning = std::any_of(runningFills_.begin(), runningFills_.end(),
                                        [fill](int other) { return other > fill; });
  return !newerRunning && pendingShuffles_ == 0 && pendingCollapses_ == 0;
}

void PlayModel::HandBack() {
  state_ = GameState::move;
  CheckPauseOrMove();
}

void PlayModel::CheckPauseOrMove() {
  if (pauseOrMove_ != 1 || counter_ != 0) return;
  if (winOrLose_ != 1 && winOrLose_ != 2) return;
  state_ = GameState::pause;
}

bool PlayModel::RunFill(Routine& r, Random& random) {
  const Seconds wait = Seconds::FromFloat(settings_.refillDelay);
  switch (r.stage) {
    case 0:
      r.fill = ++fillsStarted_;
      runningFills_.push_back(r.fill);
      handBackWithheld_ = false;
      state_ = GameState::pause;
      RefillBoard(random);
      r.stage = 1;
      Wait(r, wait);
      return true;
    case 1:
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
  if (std::none_of(slime.begin(), slime.end(), [](int t) { return t >= 0; })) return;
  BoardModel& board = scratch_;
  FillBoard(board);
  const SlimeGrowth growth = GrowSlime(board, random);
  if (growth.cell < 0) return;
  const int column = growth.cell / height_;
  const int row = growth.cell % height_;
  if (const int id = PieceAt(column, row); id >= 0) Destroy(id);
  AddTile(ObstacleKind::Slime, column, row, settings_.slimeHitPoints, settings_.slimeTag);
  tiles_.back().started = false;
}

void PlayModel::CheckPossibleMoves(Random& random) {
  const bool deadlocked = Deadlocked();
  if (!deadlocked && checkPossibleMoves_ > 4) return;
  StartShuffle(random);
  ShuffleReason reason = ShuffleReason::kFewMoves;
  if (Deadlocked()) {
    reason = ShuffleReason::kDeadlock;
  } else if (checkPossibleMoves_ == 0) {
    reason = ShuffleReason::kBusyHint;
  }
  ++shuffles_[At(static_cast<int>(reason))];
}

void PlayModel::PossibleMovesOverTheLimit(Random& random) {
  if (checkPossibleMoves_ <= 40) return;
  StartShuffle(random);
  ++shuffles_[At(static_cast<int>(ShuffleReason::kManyMoves))];
}

void PlayModel::StartShuffle(Random& random) {
  state_ = GameState::pause;
  DestroyHint();
  if (pendingShuffles_ >= 2) return;
  Start(Routine{Job::kShuffle}, random);
}

bool PlayModel::RunShuffle(Routine& r, Random& random) {
  switch (r.stage) {
    case 0:
      ++pendingShuffles_;
      r.stage = 1;
      Wait(r, Seconds::FromFloat(0.2f));
      return true;
    case 1:
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          if (const int id = PieceAt(c, row); id >= 0) r.collected.push_back(id);
        }
      }
      r.stage = 2;
      Wait(r, Seconds::FromFloat(0.2f));
      return true;
    case 2: {
      std::vector<int> deck;
      auto live = [this](int id) { return Live(id) && !pieces_[At(id)].destroying; };
      std::vector<char> inDeck(pieces_.size(), 0);
      for (int id : r.collected) {
        if (!live(id)) continue;
        deck.push_back(id);  // a piece collected twice is dealt twice, as the scene deals it
        inDeck[At(id)] = 1;
      }
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          const int id = grid_[At(Cell(c, row))];
          if (live(id) && inDeck[At(id)] == 0) {
            deck.push_back(id);
            inDeck[At(id)] = 1;
          }
        }
      }
      std::vector<std::uint32_t> colours;
      for (int id : deck) colours.push_back(pieces_[At(id)].tag.id() + 1);
      BoardModel& board = scratch_;
      FillBoard(board);
      const std::vector<int> dealt = DealShuffle(board, colours, random);
      std::vector<bool> used(deck.size(), false);
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          if (!Fillable(c, row)) continue;
          const int index = dealt[At(Cell(c, row))];
          if (index < 0) {
            SetCell(Cell(c, row), -1);
            continue;
          }
          const int id = deck[At(index)];
          used[At(index)] = true;
          Retarget(id);
          pieces_[At(id)].column = c;
          pieces_[At(id)].row = row;
          SetCell(Cell(c, row), id);
        }
      }
      for (std::size_t i = 0; i < deck.size(); ++i) {
        if (!used[i]) Destroy(deck[i]);
      }
      piecesBusy_ = true;
      if (Deadlocked()) {
        Start(Routine{Job::kShuffle}, random);
        state_ = GameState::pause;
      }
      --pendingShuffles_;
      if (MatchesOnBoard(random)) {
        if (!runningFills_.empty() || pendingCollapses_ > 0) return false;
        DestroyMatches(random);
        r.stage = 3;
        Wait(r, Seconds::FromFloat(0.1f));
        return true;
      }
      ReleaseAfterShuffles();
      return false;
    }
    default:
      return false;
  }
}

void PlayModel::Scan() {
  BoardModel& board = scratch_;
  FillBoard(board);
  const LineScan found = ScanForLines(board);
  for (int cell : found.met) {
    const int id = grid_[At(cell)];
    if (std::find(matches_.begin(), matches_.end(), id) == matches_.end()) matches_.push_back(id);
    pieces_[At(id)].matched = true;
  }
  for (int cell : found.marked) pieces_[At(grid_[At(cell)])].matched = true;
}

// ------------------------------------------------------------------ hints, goals, counter, score

void PlayModel::MarkHint(Random& random) {
  if (checkPossibleMoves_ > 0) checkPossibleMoves_ = 0;
  if (state_ != GameState::move) return;
  const int swaps = CountLineMakingSwaps();
  checkPossibleMoves_ += swaps;
  if (swaps == 0) return;
  random.Range(0, swaps, "PickOneRandomly");
  hintShown_ = true;
}

void PlayModel::PieceCleared(Tag tag) { CountGoal(tag); }

void PlayModel::CountGoal(Tag tag) {
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    if (goalTags_[i] == tag) ++goals_[i].numberCollected;
  }
  std::size_t met = 0;
  for (const BlankGoal& goal : goals_) {
    if (goal.numberCollected >= goal.numberNeeded) ++met;
  }
  if (met >= goals_.size()) WinGame();
}

void PlayModel::DecreaseCounter() {
  if (state_ == GameState::pause) return;
  --counter_;
  if (counter_ <= 0) LoseGame();
}

void PlayModel::LoseGame() {
  counter_ = 0;
  pauseOrMove_ = 1;
  winOrLose_ = 2;
  state_ = GameState::pause;
}

void PlayModel::WinGame() {
  if (counterAtWin_ < 0) counterAtWin_ = counter_;
  counter_ = 0;
  pauseOrMove_ = 1;
  winOrLose_ = 1;
  state_ = GameState::pause;
}

void PlayModel::AddScore(int points) {
  score_ = SaturatingAdd(score_, points);
  for (std::size_t i = 0; i < scoreGoals_.size(); ++i) {
    if (score_ > scoreGoals_[i] && stars_ < static_cast<int>(i) + 1) ++stars_;
  }
}

}  // namespace m3
