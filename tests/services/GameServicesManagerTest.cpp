// Level milestones and the total-score leaderboard, against a client that records every request.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/Board.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/GameServicesManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace m3 {
namespace {

using RecordingClient = m3::testing::RecordingServices;

// Checks which requests GameServicesManager sends for unlocked levels and total scores, using a
// client that keeps each request as a line of text. Unlocked builds the level record the milestone
// check reads: 171 flags with the first always set, indexed from zero, so index 9 means level 10.
// SetUp puts one manager in a menu scene without a board, and tests that need a board load a
// second scene, which adds another manager beside the first.
std::vector<bool> Unlocked(std::initializer_list<int> levelIndices) {
  std::vector<bool> isActive(171, false);
  isActive[0] = true;
  for (int i : levelIndices) isActive[static_cast<std::size_t>(i)] = true;
  return isActive;
}

class GameServices : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = MakeHeadlessRuntime();
    client = std::make_shared<RecordingClient>();
    runtime->RegisterScene(
        "Splash", [this](Runtime& rt) { rt.Create(GameServicesManagerTemplate(client), {}); });
    runtime->StartFirstScene("Splash");
    manager = runtime->Find<GameServicesManager>();
  }
  // Keeps the warnings only, in the order logged; the manager's notes on unlocks and totals are
  // written at that level.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& line : runtime->log().lines()) {
      if (line.level == Log::Level::Warning) texts.push_back(line.text);
    }
    return texts;
  }

  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<RecordingClient> client;
  GameServicesManager* manager = nullptr;
};

TEST_F(GameServices, MilestoneCheckAsksOnlyForReachedLevelsInOrder) {
  RunMilestoneCheck(*manager, Unlocked({}));
  EXPECT_TRUE(client->requests.empty()) << "only level 1 unlocked asks for nothing";

  // Indices 9 and 49 are levels 10 and 50, and the requests follow the order of the levels.
  RunMilestoneCheck(*manager, Unlocked({9, 49}));
  EXPECT_EQ(client->requests, (std::vector<std::string>{"unlock achievement_level_10",
                                                        "unlock achievement_level_50"}));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Unlocked level 10", "Unlocked level 50"}));

  // Every later check still asks, but the client reports both unlocked: nothing new happens.
  RunMilestoneCheck(*manager, Unlocked({9, 49}));
  // Both counts are running totals since SetUp, so staying at 2 means the repeated check added
  // neither a request nor a warning.
  EXPECT_EQ(client->requests.size(), 2u);
  EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(GameServices, MilestoneCheckWithGapsAndAShortRecord) {
  RunMilestoneCheck(*manager, Unlocked({149}));  // level 150 alone, as a gap in the record
  EXPECT_EQ(client->requests, std::vector<std::string>{"unlock achievement_level_150"});
  // A record read from an old file may be shorter than the milestones it is checked for.
  client->requests.clear();
  // With 20 entries, index 9 is inside the record but 49, 99 and 149 are past its end. Those must
  // count as not reached and must not be read.
  RunMilestoneCheck(*manager, std::vector<bool>(20, true));
  EXPECT_EQ(client->requests, std::vector<std::string>{"unlock achievement_level_10"});
}

TEST_F(GameServices, LevelAchievementsBelongToTheirIndexOnly) {
  struct Case {
    int levelIndex;
    std::vector<std::string> requests;
  };
  // Indices 10 and 50 are one past a milestone and catch a mix-up of index and level number; -1 is
  // below the first level and must ask for nothing.
  const std::vector<Case> cases = {{50, {}},
                                   {49, {"unlock achievement_level_50"}},
                                   {9, {"unlock achievement_level_10"}},
                                   {99, {"unlock achievement_level_100"}},
                                   {149, {"unlock achievement_level_150"}},
                                   {10, {}},
                                   {-1, {}}};
  for (const Case& c : cases) {
    client->requests.clear();
    // The client's memory of unlocks is cleared along with its requests, because an achievement it
    // reports as unlocked is not asked for again.
    client->reportedUnlocked.clear();
    manager->LevelAchievementsAt(c.levelIndex);
    EXPECT_EQ(client->requests, c.requests) << "level index " << c.levelIndex;
  }
}

TEST_F(GameServices, EverySubmittedTotalIsWidenedAndLogged) {
  for (int total : {20, 40, 60}) manager->Leaderboard(total);
  // This is the largest 32-bit int, and it must reach the client without wrapping or losing
  // digits.
  manager->Leaderboard(2147483647);
  EXPECT_EQ(client->requests,
            (std::vector<std::string>{
                "submit leaderboard_total_score 20", "submit leaderboard_total_score 40",
                "submit leaderboard_total_score 60", "submit leaderboard_total_score 2147483647"}));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"20", "40", "60", "2147483647"}));
}

TEST_F(GameServices, IdentifiersAreSettings) {
  GameServicesIds ids;
  ids.level10 = "CgkI-ten";
  ids.totalScore = "CgkI-total";
  runtime->Create(GameServicesManagerTemplate(client, ids), {});
  auto managers = runtime->FindAll<GameServicesManager>();
  // The manager from SetUp is still there and comes first, so the one with the changed identifiers
  // is at index 1.
  ASSERT_EQ(managers.size(), 2u);
  RunMilestoneCheck(*managers[1], Unlocked({9}));
  // Both changed identifiers replace the defaults in the requests, one for the unlock and one for
  // the score.
  managers[1]->Leaderboard(5);
  EXPECT_EQ(client->requests, (std::vector<std::string>{"unlock CgkI-ten", "submit CgkI-total 5"}));
}

TEST_F(GameServices, EveryCopySurvivesSceneLoadsAndTheBoardIsLookedUpAtStart) {
  runtime->RegisterScene("SampleScene", [this](Runtime& rt) {
    // This object has no Board component, so the manager's reference is filled by finding the
    // object alone.
    rt.CreateEmpty("board", {}, nullptr, "Board");
    rt.Create(GameServicesManagerTemplate(client), {});
  });
  EXPECT_FALSE(manager->board) << "no board in the menu";
  runtime->LoadScene("SampleScene");
  // The load is carried out in this frame, and the new scene's manager starts in it too.
  runtime->Step();
  auto managers = runtime->FindAll<GameServicesManager>();
  // The menu's manager outlives its scene and the level adds its own, with neither removing the
  // other.
  ASSERT_EQ(managers.size(), 2u);
  // The older copy keeps its empty reference, because the lookup at its start is not repeated when
  // a board appears later.
  EXPECT_FALSE(managers[0]->board);
  EXPECT_TRUE(managers[1]->board);
}

TEST_F(GameServices, LevelAchievementsFollowsTheBoardsLevel) {
  manager->LevelAchievements();
  EXPECT_TRUE(client->requests.empty()) << "no board in the menu";
  runtime->RegisterScene("SampleScene", [this](Runtime& rt) {
    Object& board = rt.CreateEmpty("board", {}, nullptr, "Board");
    // The level is an index from zero, so 49 must unlock the achievement for level 50.
    board.Add<Board>().level = 49;
    rt.Create(GameServicesManagerTemplate(client), {});
  });
  runtime->LoadScene("SampleScene");
  runtime->Step();
  // The last manager is the one made with the level. The surviving menu copy comes before it and
  // has no board, so asking that one would send nothing.
  GameServicesManager* inLevel = runtime->FindAll<GameServicesManager>().back();
  inLevel->LevelAchievements();
  EXPECT_EQ(client->requests, std::vector<std::string>{"unlock achievement_level_50"});
}

// With a null client the manager also leaves out its log lines: neither the unlocked level nor the
// total of 3 is written.
TEST(GameServicesWithoutClient, EveryRequestIsSkipped) {
  auto runtime = MakeHeadlessRuntime();
  runtime->RegisterScene("S", [](Runtime& rt) { rt.Create(GameServicesManagerTemplate({}), {}); });
  runtime->StartFirstScene("S");
  auto* manager = runtime->Find<GameServicesManager>();
  RunMilestoneCheck(*manager, Unlocked({9}));
  manager->Leaderboard(3);
  EXPECT_TRUE(runtime->log().lines().empty());
}

}  // namespace
}  // namespace m3
