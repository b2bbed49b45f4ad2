// A bot's play of a level on the board's play model: the same steps LevelPlayer takes on the
// frames (the intro's OK, the waits for the hand-back, the thinking, the swipes, the ending),
// so that a seed gives the same play on both.
#include "app/scenes/LevelTemplates.h"
#include "harness/LevelSession.h"
#include "harness/ModelOfScene.h"
#include "harness/ModelSketch.h"
#include "harness/SimPlay.h"
#include "harness/SimTurns.h"
#include "platform/Random.h"

namespace m3 {

namespace {

// Offers PlayTurns the same calls as the table built for the frames, but over the play model. It
// holds references to the model and the random source, so both must outlive it.
class ModelPlayer {
 public:
  // time_ has to stay declared before settleFrames_: members are initialised in declaration order,
  // and the wait is converted to frames with it.
  ModelPlayer(PlayModel& model, Random& random, double settleSeconds)
      : model_(model),
        random_(random),
        time_(model.frameTime()),
        settleFrames_(time_.FramesFor(Seconds::FromDouble(settleSeconds))) {}

  std::string Begin() {
    model_.QueueIntroOk();
    model_.Step(random_);
    return Settle();
  }

  struct Outcome {
    std::string failure;
    bool accepted = false;
  };
  Outcome Play(const Swipe& swipe) {
    Outcome outcome;
    model_.QueueSwipe(swipe.column, swipe.row, swipe.direction);
    model_.Step(random_);
    // Still being in the move state after one step means the board refused the swipe, so there is
    // nothing to settle.
    if (model_.state() == GameState::move) return outcome;
    outcome.accepted = true;
    outcome.failure = Settle();
    return outcome;
  }

  std::string Wait(double seconds) {
    model_.Advance(time_.FramesFor(Seconds::FromDouble(seconds)), PlayModel::Until::kFrames,
                   random_);
    return {};
  }
  [[nodiscard]] bool Ended() const { return model_.Ended(); }
  [[nodiscard]] int Score() const { return model_.score(); }
  // One sketch for the whole play, drawn afresh for each turn.
  BoardSketch& Sketch() {
    // The returned sketch is overwritten by the next call, so a caller must not keep it across
    // turns.
    SketchOfModel(model_, sketch_);
    return sketch_;
  }

  std::string Finish() {
    // The bound lets one step more than settleFrames_ run: a value of 3 allows 4 steps. Running
    // out of steps is not reported as a failure.
    for (std::int64_t waited = 0; model_.IsSettling() && waited++ <= settleFrames_;) {
      model_.Step(random_);
    }
    return {};
  }

 private:
  // Waits for the hand-back or the ending. If neither comes in time, one more step runs and the
  // play fails whatever that step does; pending shuffles then only choose the message.
  std::string Settle() {
    model_.Advance(settleFrames_, PlayModel::Until::kHandBack, random_);
    if (model_.state() != GameState::move && !model_.Ended()) {
      model_.Step(random_);
      return model_.pendingShuffles() > 0 ? "the board keeps shuffling: no deal frees it"
                                          : "the board was not handed back";
    }
    return model_.Ended() ? std::string() : model_.HandBackFault();
  }

  PlayModel& model_;
  Random& random_;
  FrameTime time_;
  std::int64_t settleFrames_;
  BoardSketch sketch_;
};

}  // namespace

// Builds a whole level session just to read its settings, which is costly to repeat for each play;
// passing the result in modelSettings avoids that.
PlaySettings LevelPlaySettings(const std::shared_ptr<const World>& world, int levelIndex) {
  SessionOptions session;
  auto copy = std::make_shared<World>(*world);
  session.scene.world = copy;
  session.scene.authored.level = levelIndex;
  session.random = std::make_unique<SeededRandom>(1);
  LevelSession level(std::move(session));
  return SceneSettings(level, LevelAuthoring{});
}

PlayResult PlayOnModel(const PlayOptions& options) {
  PlayResult result;
  const Level* level = options.world->At(options.levelIndex);
  if (level == nullptr) {
    result.failure = "no such level";
    return result;
  }
  const PlaySettings settings = options.modelSettings
                                    ? *options.modelSettings
                                    : LevelPlaySettings(options.world, options.levelIndex);
  SeededRandom random(options.seed);
  PlayModel model =
      PlayModel::StartLevel(*level, settings, ModelAuthoring(LevelAuthoring{}), random);
  BotSettings botSettings = options.bot;
  // The same formula as for a play on the frames, so that a seed gives the bot the same choices on
  // both. The product wraps around in unsigned arithmetic.
  botSettings.seed = options.seed * 0x2545f4914f6cdd1dULL + 7;
  const std::unique_ptr<Bot> bot = MakeBot(botSettings);
  ModelPlayer player(model, random, 60.0);
  const int startCounter = level->endGameRequirements.counterValue;

  // Every way out after the start passes through here, so a failed play still gets its score and
  // counter. With a start of 20, a win with 6 left counts 14 used; a loss with the counter at 0
  // counts 20.
  auto finish = [&](std::string failure) {
    result.failure = std::move(failure);
    if (result.failure.empty()) result.failure = player.Finish();
    result.won = result.failure.empty() && model.Won();
    result.counterLeft = result.won ? model.counterAtWin() : 0;
    result.score = model.score();
    result.stars = model.stars();
    result.counterUsed = startCounter - (result.won ? result.counterLeft : model.counter());
    for (std::size_t i = 0; i < result.shuffles.size(); ++i) {
      result.shuffles[i] = model.shuffles()[i];
    }
    return result;
  };

  if (std::string broken = player.Begin(); !broken.empty()) return finish(broken);
  return finish(PlayTurns(player, *bot, options, result));
}

}  // namespace m3
