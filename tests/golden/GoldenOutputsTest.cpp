// What a player or a scenario can see, kept byte for byte: the output of every worked example in
// docs/examples and of seeded soak replays on the twelve-level test world. A change to the board's
// insides must leave these files as they are; a change of behaviour regenerates them on purpose
// (scripts/regenerate-golden) and says so in its commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/BoardSoak.h"
#include "harness/ScenarioRun.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const fs::path kSource = MATCH3_SOURCE_DIR;
const fs::path kGolden = kSource / "tests/golden";

// The soak replays kept: every level of the test world, these seeds, this many swipes each. The
// sanitizer build, ten times slower, plays the first few of them against the start of the files.
constexpr std::uint64_t kSoakSeeds = 25;
#if defined(MATCH3_SANITIZED)
constexpr std::uint64_t kSoakSeedsPlayed = 4;
#else
constexpr std::uint64_t kSoakSeedsPlayed = kSoakSeeds;
#endif
constexpr int kSoakSwipes = 30;

bool Regenerating() { return std::getenv("MATCH3_REGENERATE_GOLDEN") != nullptr; }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts part, for a message that points at the change.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want);
  std::istringstream b(got);
  std::string la;
  std::string lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "no difference";
    if (!moreA || !moreB || la != lb) {
      return "line " + std::to_string(line) + "\n  kept: " + (moreA ? la.substr(0, 400) : "(end)") +
             "\n  now:  " + (moreB ? lb.substr(0, 400) : "(end)");
    }
  }
}

// `output` is the start of the kept file, up to the line that begins with `next` (or the whole of
// it when `next` is empty).
void CompareOrWrite(const fs::path& file, const std::string& output, const std::string& next = {}) {
  if (Regenerating()) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << output;
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << file << " is missing: run scripts/regenerate-golden";
  std::string kept = ReadText(file);
  if (!next.empty()) {
    const std::size_t cut = kept.find("\n" + next);
    if (cut != std::string::npos) kept.resize(cut + 1);
  }
  EXPECT_TRUE(kept == output) << fs::relative(file, kSource).string() << " differs at "
                              << FirstDifference(kept, output);
}

std::vector<fs::path> Examples() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSource / "docs/examples")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GoldenOutputs, EveryWorkedExamplePrintsWhatItPrintedBefore) {
  if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  const std::vector<fs::path> examples = Examples();
  ASSERT_FALSE(examples.empty());
  for (const fs::path& example : examples) {
    const testing::ProgramOutput run = testing::RunMatch3("scenario '" + example.string() + "'");
    ASSERT_NE(run.status, -1) << "the game could not be run";
    CompareOrWrite(kGolden / "examples" / (example.stem().string() + ".out"),
                   run.out + "exit " + std::to_string(run.status) + "\n");
  }
}

// A long list of lines kept as its length and a checksum, so the kept file stays readable.
ordered_json Digest(const ordered_json& lines) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over every line and its end
  for (const auto& line : lines) {
    for (unsigned char c : line.get<std::string>() + "\n") hash = (hash ^ c) * 1099511628211ull;
  }
  std::ostringstream hex;
  hex << std::hex << hash;
  return {{"lines", lines.size()}, {"fnv1a", hex.str()}};
}

// The soak's run and its replay played back through the scenario runner with every random draw
// traced: the swipes chosen, the frames taken, the final board, score, goals, panels, the log and
// the draws.
std::string SoakRecord(const std::shared_ptr<World>& world, int level, std::uint64_t seed) {
  SoakOptions options;
  options.world = world;
  options.worldFile = testing::kTwelveLevelWorldFile;
  options.levelIndex = level;
  options.seed = seed;
  options.swipes = kSoakSwipes;
  const SoakResult result = SoakLevel(options);
  std::string record = "seed " + std::to_string(seed) + ": tried " + std::to_string(result.tried) +
                       ", accepted " + std::to_string(result.accepted) + ", frames " +
                       std::to_string(result.frames) +
                       (result.ok ? "" : ", failed: " + result.failure) + "\n";
  record += "replay " + result.replay + "\n";

  ordered_json replay = ordered_json::parse(result.replay);
  replay["world"] = testing::TwelveLevelWorldPath().string();
  Scenario scenario = ParseScenario(replay.dump(), ".");
  scenario.trace = true;
  ScenarioRun run(scenario);
  run.Play([&](const ordered_json& snapshot) {
    ordered_json kept = snapshot;
    if (kept.contains("log")) kept["log"] = Digest(kept["log"]);
    if (kept.contains("trace")) kept["trace"] = Digest(kept["trace"]);
    record += "snapshot " + kept.dump() + "\n";
  });
  return record;
}

class GoldenSoak : public ::testing::TestWithParam<int> {};

TEST_P(GoldenSoak, SeededReplaysPlayAsTheyPlayedBefore) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  const int level = GetParam();
  if (level >= static_cast<int>(load.world->levels.size())) GTEST_SKIP() << "no such level";
  const std::uint64_t seeds = Regenerating() ? kSoakSeeds : kSoakSeedsPlayed;
  std::string output;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    output += SoakRecord(load.world, level, seed);
  }
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level + 1);
  CompareOrWrite(kGolden / "soak" / name, output,
                 seeds < kSoakSeeds ? "seed " + std::to_string(seeds + 1) + ":" : "");
}

INSTANTIATE_TEST_SUITE_P(TwelveLevels, GoldenSoak, ::testing::Range(0, 12));

}  // namespace
}  // namespace m3
