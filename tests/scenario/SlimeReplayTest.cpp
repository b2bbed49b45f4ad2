// A replay of random play on a level with slime that once left a piece under a slime tile: a
// shuffle's cascade ran a second turn beside the running one, and one turn's refill dropped a
// piece onto a cell the other turn's collapse had a piece falling to. The piece left outside
// the grid was later covered by spreading slime.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/Scenario.h"
#include "harness/ScenarioRun.h"

namespace m3 {
namespace {

std::filesystem::path Fixture() {
  return std::filesystem::path(MATCH3_SOURCE_DIR) / "tests/fixtures/slime-replay/replay.json";
}

TEST(SlimeReplay, NoPieceEverStandsUnderSlime) {
  ScenarioRun run(ReadScenarioFile(Fixture()));
  int snapshots = 0;
  run.Play([&](const nlohmann::ordered_json& snapshot) {
    ++snapshots;
    for (const auto& row : snapshot["board"]) {
      const std::string text = row.get<std::string>();
      EXPECT_EQ(text.find("S:"), std::string::npos)
          << "frame " << snapshot["frame"] << ": a piece under slime in the row " << text;
    }
  });
  EXPECT_GT(snapshots, 20);
}

}  // namespace
}  // namespace m3
