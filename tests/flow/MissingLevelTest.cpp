// A level the world does not hold (the level select offers more than the starter world) plays
// the scene's own board, limit and goals: a fair level, not a loss at the first frame.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "harness/LevelSession.h"

namespace m3 {
namespace {

TEST(MissingLevel, PlaysTheScenesOwnBoardLimitAndGoals) {
  SessionOptions options;
  options.scene.world = std::make_shared<World>();  // no levels at all
  options.scene.authored.level = 12;
  options.scene.soundManager = false;
  options.random = std::make_unique<SeededRandom>(3);
  LevelSession session(std::move(options));
  session.Step(2);
  Runtime& rt = session.runtime();
  const auto* ending = rt.Find<EndGameManager>();
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->requirements.gameType, GameType::Moves);
  EXPECT_EQ(ending->requirements.counterValue, 30);
  const auto* goals = rt.Find<GoalManager>();
  ASSERT_NE(goals, nullptr);
  ASSERT_EQ(goals->levelGoals.size(), 2u);
  EXPECT_EQ(goals->levelGoals[0].numberNeeded, 20);
  EXPECT_GT(session.board()->width, 0);
}

}  // namespace
}  // namespace m3
