#include "harness/SimPlay.h"

#include "board/Board.h"
#include "board/HintManager.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "harness/LevelPlayer.h"
#include "harness/LevelSession.h"
#include "harness/SimTurns.h"
#include "platform/Random.h"
#include "platform/SceneLookup.h"

namespace m3 {

namespace {

// Each play gets its own copy of its level: the goal counts live in the level record.
std::shared_ptr<World> OwnCopy(const World& world, int index) {
  auto copy = std::make_shared<World>();
  copy->levels.resize(world.levels.size());
  if (const Level* level = world.At(index))
    copy->levels[static_cast<std::size_t>(index)] = std::make_shared<Level>(*level);
  return copy;
}

// What Find<T>() answers, found once and kept while it stands: the search walks every object, and
// a play asks after every swipe.
template <class T>
T* Kept(Ref<T>& kept, const Runtime& runtime) {
  T* found = kept.get();
  if (found == nullptr || found->object().destroyPending()) {
    kept = FindRef<T>(runtime);
    found = kept.get();
  }
  return found;
}

// The board is deadlocked now, in the middle of the test that found it so: the test's own answer,
// unless it swapped pieces to find it (asking again swaps them again, as this always has).
bool DeadlockedNow(Board& board) {
  const Board::DeadlockTest test = board.lastDeadlockTest();
  return test.bySearch ? test.deadlocked : board.IsDeadlocked();
}

// The end-of-turn tests write one line when they shuffle; the board as it stands then tells why.
void CountShuffles(LevelSession& session, PlayResult& result) {
  session.runtime().log().SetLimit(256);
  session.runtime().log().SetEcho(
      [&session, &result, hintsKept = Ref<HintManager>()](const Log::Line& line) mutable {
        if (line.text == "Possible moves over the limit") {
          ++result.shuffles[static_cast<std::size_t>(ShuffleCause::kManyMoves)];
        } else if (line.text == "IsDeadLocked") {
          Board* board = session.board();
          const HintManager* hints = Kept(hintsKept, session.runtime());
          ShuffleCause cause = ShuffleCause::kFewMoves;
          if (board != nullptr && DeadlockedNow(*board)) {
            cause = ShuffleCause::kDeadlock;
          } else if (hints != nullptr && hints->checkPossibleMoves == 0) {
            cause = ShuffleCause::kBusyHint;
          }
          ++result.shuffles[static_cast<std::size_t>(cause)];
        } else if (line.text == "You Win!" && !result.won) {
          // The win empties the counter right after this line (and every later goal item declares
          // the win again): keep what was left the first time.
          result.won = true;
          if (const EndGameManager* ending = session.runtime().Find<EndGameManager>()) {
            result.counterLeft = ending->currentCounterValue;
          }
        }
      });
}

int Score(LevelSession& session, Ref<ScoreManager>& kept) {
  const ScoreManager* score = Kept(kept, session.runtime());
  return score != nullptr ? score->score : 0;
}

}  // namespace

PlayResult PlayOnModel(const PlayOptions& options);

PlayResult PlayOnce(const PlayOptions& options) {
  if (options.engine == SimEngine::kModel) return PlayOnModel(options);
  PlayResult result;
  SessionOptions session;
  session.scene.world = OwnCopy(*options.world, options.levelIndex);
  session.scene.authored.level = options.levelIndex;
  session.random = std::make_unique<SeededRandom>(options.seed);
  LevelSession level(std::move(session));
  CountShuffles(level, result);
  BotSettings botSettings = options.bot;
  botSettings.seed = options.seed * 0x2545f4914f6cdd1dULL + 7;
  const std::unique_ptr<Bot> bot = MakeBot(botSettings);
  LevelPlayer player(level, 60.0);

  auto finish = [&](std::string failure) {
    result.failure = std::move(failure);
    if (result.failure.empty()) result.failure = player.Finish();
    result.won = result.failure.empty() && player.Won();
    if (!result.won) result.counterLeft = 0;
    if (const ScoreManager* score = level.runtime().Find<ScoreManager>()) {
      result.score = score->score;
      result.stars = score->numberStars;
    }
    if (const EndGameManager* ending = level.runtime().Find<EndGameManager>()) {
      const int start = ending->requirements.counterValue;
      result.counterUsed = start - (result.won ? result.counterLeft : ending->currentCounterValue);
    }
    return result;
  };

  if (std::string broken = player.Begin(); !broken.empty()) return finish(broken);
  // The frames' table for the turns.
  struct Frames {
    LevelPlayer& player;
    LevelSession& level;
    std::string Wait(double seconds) { return player.Wait(seconds); }
    LevelPlayer::Outcome Play(const Swipe& swipe) { return player.Play(swipe); }
    [[nodiscard]] bool Ended() const { return player.Ended(); }
    int Score() { return m3::Score(level, score); }
    BoardSketch Sketch() { return BoardSketch::Of(player.board(), Kept(goals, level.runtime())); }
    Ref<ScoreManager> score;
    Ref<GoalManager> goals;
  } table{player, level, {}, {}};
  return finish(PlayTurns(table, *bot, options, result));
}

}  // namespace m3
