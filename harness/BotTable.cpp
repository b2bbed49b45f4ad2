#include "harness/BotTable.h"

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/SearchCells.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "platform/SceneLookup.h"

namespace m3 {

BotTable::BotTable(const BotTableOptions& options) {
  SessionOptions session;
  session.scene.world = options.world;
  session.scene.authored.level = options.levelIndex;
  session.frameTime = options.frameTime;
  session.random = std::make_unique<SeededRandom>(options.seed);
  session_ = std::make_unique<LevelSession>(std::move(session));
  settleFrames_ =
      session_->runtime().frameTime().FramesFor(Seconds::FromDouble(options.settleSeconds));
  if (Board* board = session_->board()) {
    board_ = board->RefTo(board);
    board->events.moveUsed.Subscribe([this] { ++linesMade_; });
  }
  score_ = FindRef<ScoreManager>(session_->runtime());
  goals_ = FindRef<GoalManager>(session_->runtime());
  player_ = std::make_unique<LevelPlayer>(*session_, options.settleSeconds);
  player_->Begin();
  WaitUntilSettled();
}

bool BotTable::Settled() const {
  const Board* board = board_.get();
  if (board == nullptr || board->currentState != GameState::move || board->IsSettling()) {
    return false;
  }
  for (int c = 0; c < board->width; ++c) {
    for (int r = 0; r < board->height; ++r) {
      const Dot* piece = board->PieceAt(c, r);
      if (piece == nullptr) continue;
      const Vec2 at = piece->object().position();
      if (at.x != static_cast<float>(c) || at.y != static_cast<float>(r)) return false;
    }
  }
  return true;
}

bool BotTable::Ended() const { return player_->Ended(); }

bool BotTable::Won() const { return player_->Won(); }

bool BotTable::WaitUntilSettled() {
  for (std::int64_t waited = 0; !Settled() && !Ended(); ++waited) {
    if (waited >= settleFrames_) return false;
    session_->Step();
  }
  return true;
}

BotTurn BotTable::Play(BotSwap swap, double thinkSeconds) {
  BotTurn turn;
  const std::int64_t startFrame = Frames();
  const std::int64_t startDraws = Draws();
  const int startScore = Score();
  const std::vector<int> startGoals = GoalsCollected();
  const int startLines = linesMade_;
  player_->Wait(thinkSeconds);
  if (!Ended()) {
    const int direction = swap.dx == 1 ? 0 : swap.dy == 1 ? 1 : swap.dx == -1 ? 2 : 3;
    const LevelPlayer::Outcome played = player_->Play({swap.column, swap.row, direction});
    turn.capped = !played.failure.empty() || !WaitUntilSettled();
  }
  turn.madeLine = linesMade_ > startLines;
  turn.frames = Frames() - startFrame;
  turn.draws = Draws() - startDraws;
  turn.scoreGained = Score() - startScore;
  const std::vector<int> goals = GoalsCollected();
  for (std::size_t i = 0; i < goals.size(); ++i) {
    turn.goalsGained.push_back(goals[i] - (i < startGoals.size() ? startGoals[i] : 0));
  }
  turn.ended = Ended();
  turn.won = Won();
  return turn;
}

std::vector<MoveSearch::Swap> BotTable::LineMakingSwaps() const {
  const Board* board = session_->board();
  if (board == nullptr) return {};
  const SearchCells cells(*board);
  return cells.Search().LineMakingSwaps();
}

std::vector<std::string> BotTable::Rows() const {
  const Board* board = session_->board();
  return board != nullptr ? BoardRows(*board) : std::vector<std::string>{};
}

int BotTable::Score() const {
  const ScoreManager* score = score_.get();
  return score != nullptr ? score->score : 0;
}

int BotTable::Counter() const {
  const EndGameManager* ending = FindRef<EndGameManager>(session_->runtime()).get();
  return ending != nullptr ? ending->currentCounterValue : 0;
}

std::vector<int> BotTable::GoalsCollected() const {
  std::vector<int> collected;
  if (const GoalManager* goals = goals_.get()) {
    for (const BlankGoal& goal : goals->levelGoals) collected.push_back(goal.numberCollected);
  }
  return collected;
}

std::int64_t BotTable::Draws() const { return session_->runtime().random().drawCount(); }

std::int64_t BotTable::Frames() const { return session_->runtime().frame(); }

}  // namespace m3
