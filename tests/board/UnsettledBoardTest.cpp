// Boards that the rules never let settle: one colour cascades for ever, two colours keep
// shuffling. The game must run on at a bounded cost per frame, and its scores must not wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/scenes/LevelTemplates.h"
#include "board/Board.h"
#include "flow/ScoreManager.h"
#include "harness/LevelSession.h"
#include "platform/Widgets.h"

namespace m3 {
namespace {

std::shared_ptr<World> PlainLevel(std::vector<const char*> colours) {
  auto world = std::make_shared<World>();
  auto level = std::make_shared<Level>();
  level->width = 9;
  level->height = 9;
  for (const char* colour : colours) level->dots.push_back(PieceTemplate(colour, 1.0f));
  level->scoreGoals = {1000, 2000, 3000};
  level->endGameRequirements = {GameType::Moves, 30};
  level->levelGoals = {BlankGoal{1000000, 0, "", colours.front()}};  // never reached
  world->levels.push_back(level);
  return world;
}

// The level scene past its intro: the OK that starts the first clearing pass.
std::unique_ptr<LevelSession> Started(std::shared_ptr<World> world, std::uint64_t seed) {
  SessionOptions options;
  options.scene.world = std::move(world);
  options.random = std::make_unique<SeededRandom>(seed);
  auto session = std::make_unique<LevelSession>(std::move(options));
  session->QueueOk();
  session->Step();
  return session;
}

struct Peak {
  int shuffles = 0;
  int fills = 0;
};

Peak PlayFor(LevelSession& session, int frames) {
  Peak peak;
  for (int i = 0; i < frames; ++i) {
    session.Step();
    const Board& board = *session.board();
    peak.shuffles = std::max(peak.shuffles, board.pendingShuffles());
    peak.fills = std::max(peak.fills, board.runningFills());
  }
  return peak;
}

TEST(UnsettledBoard, TwoColoursNeverRunMoreThanOneTurnAndTwoShufflesAtOnce) {
  // Seeds whose shuffles once cascaded into new turns that shuffled again, without end.
  for (std::uint64_t seed : {5, 6, 26, 29, 32}) {
    auto session = Started(PlainLevel({"Red", "Blue"}), seed);
    const Peak peak = PlayFor(*session, 60 * 60);
    EXPECT_LE(peak.shuffles, 2) << "seed " << seed;
    EXPECT_LE(peak.fills, 1) << "seed " << seed;
  }
}

Button* ButtonNamed(LevelSession& session, const std::string& handler) {
  for (Button* button : session.runtime().FindAll<Button>()) {
    if (button->handler == handler && button->object().activeInHierarchy()) return button;
  }
  return nullptr;
}

void Click(LevelSession& session, const std::string& handler) {
  Button* button = ButtonNamed(session, handler);
  ASSERT_NE(button, nullptr) << handler;
  session.runtime().QueueAction([button] { button->Click(); });
  session.Step();
}

TEST(UnsettledBoard, OneColourCascadesOneTurnAtATimeAndItsScoreStopsAtTheLargest) {
  auto session = Started(PlainLevel({"Red"}), 1);
  ScoreManager& score = *session->runtime().Find<ScoreManager>();
  score.score = std::numeric_limits<int>::max() - 1000;
  const Peak peak = PlayFor(*session, 20 * 60);
  EXPECT_LE(peak.fills, 1);
  EXPECT_LE(peak.shuffles, 2);
  EXPECT_GT(session->board()->streakValue, 10) << "the cascade goes on";
  EXPECT_EQ(score.score, std::numeric_limits<int>::max());
}

TEST(UnsettledBoard, PauseHoldsAnEndlessCascadeFrozenAndTheLevelCanBeLeft) {
  auto session = Started(PlainLevel({"Red"}), 1);
  PlayFor(*session, 5 * 60);
  Click(*session, "PauseGame");
  PlayFor(*session, 60);
  EXPECT_EQ(session->board()->currentState, GameState::pause);
  Click(*session, "PauseGame");  // resume: the cascade has not handed the board back
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_EQ(session->board()->currentState, GameState::pause) << "frame " << frame;
    session->Step();
  }
  Click(*session, "PauseGame");
  Click(*session, "ExitGame");
  session->Step();
  EXPECT_EQ(session->runtime().activeScene(), "Splash");
}

}  // namespace
}  // namespace m3
