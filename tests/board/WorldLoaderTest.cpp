// Level files: what is read, what is refused and how the refusal reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "platform/CappedRead.h"

namespace m3 {
namespace {

// Feeds level text and files to ParseWorld and LoadWorldFile and checks what comes back: a world,
// perhaps with warnings, or no world and one error line. Many cases start from kGoodLevel, and
// WithLevel changes one piece of a copy, so that a refusal can be pinned to that piece. The file
// cases build their own directory under the temp path and remove it at the end. The last test
// reads the world under the source tree and checks what its levels cover between them.
PieceMaker Maker() { return PieceMakerFor(LevelAuthoring{}); }

// EXPECT, not ASSERT: a fatal check cannot return from a function that has a result. The error is
// handed back either way, so the caller still compares the message.
std::string Refusal(const std::string& text) {
  WorldLoad load = ParseWorld(text, "w.json", Maker());
  EXPECT_FALSE(load.world) << text;
  return load.error;
}

// WithLevel searches this text letter for letter, spaces included, so a change of layout here
// breaks the cases that replace a piece of it. One tile names its kind and the other gives the
// number 1, so both spellings are read.
const char* kGoodLevel = R"({"width": 3, "height": 2, "dots": ["Red", "Blue"],
  "boardLayout": [{"x": 2, "y": 1, "tileKind": "Lock"}, {"x": 0, "y": 0, "tileKind": 1}],
  "scoreGoals": [10, 20, 30], "endGameRequirements": {"gameType": "Time", "counterValue": 60},
  "levelGoals": [{"numberNeeded": 4, "matchValue": "Lock", "goalSprite": "tile:Lock"}]})";

TEST(WorldLoader, ReadsEveryFieldOfALevelAndKeepsEmptyEntries) {
  // The null entry must keep its place: were it dropped, the good level would move from index 1 to
  // index 0 and the stored level indices would shift with it.
  WorldLoad load =
      ParseWorld(std::string(R"({"levels": [null, )") + kGoodLevel + "]}", "w.json", Maker());
  ASSERT_TRUE(load.world) << load.error;
  ASSERT_EQ(load.world->levels.size(), 2u);
  EXPECT_EQ(load.world->At(0), nullptr);
  const Level& level = *load.world->At(1);
  EXPECT_EQ(level.width, 3);
  EXPECT_EQ(level.height, 2);
  ASSERT_EQ(level.dots.size(), 2u);
  EXPECT_EQ(level.dots[1].tag, Tag("Blue"));
  ASSERT_EQ(level.boardLayout.size(), 2u);
  EXPECT_EQ(level.boardLayout[0].tileKind, TileKind::Lock);
  EXPECT_EQ(level.boardLayout[1].tileKind, TileKind::Blank);
  EXPECT_EQ(level.scoreGoals, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(level.endGameRequirements.gameType, GameType::Time);
  EXPECT_EQ(level.endGameRequirements.counterValue, 60);
  ASSERT_EQ(level.levelGoals.size(), 1u);
  EXPECT_EQ(level.levelGoals[0].matchValue, "Lock");
  // The text has no such field; a goal starts with nothing collected.
  EXPECT_EQ(level.levelGoals[0].numberCollected, 0);
}

// With one level, 0 is the sole valid index. Both 1 and -1 must give null instead of reaching
// outside the vector.
TEST(WorldLoader, NegativeAndPastTheEndIndicesAreMissingLevels) {
  WorldLoad load =
      ParseWorld(std::string(R"({"levels": [)") + kGoodLevel + "]}", "w.json", Maker());
  ASSERT_TRUE(load.world);
  EXPECT_NE(load.world->At(0), nullptr);
  EXPECT_EQ(load.world->At(1), nullptr);
  EXPECT_EQ(load.world->At(-1), nullptr);
}

// One refused text. The first field also becomes the test's name, so it must stay unique once its
// spaces are gone.
struct BadFile {
  const char* what;
  std::string text;
  std::string message;
};

// Puts the untouched level first and the changed copy second, so the messages say "level 2":
// levels are counted from 1 there, layout entries from 0. The first match alone is replaced. A
// text that does not occur makes find return npos, and replace then throws std::out_of_range.
std::string WithLevel(const std::string& replace, const std::string& with) {
  std::string level = kGoodLevel;
  level.replace(level.find(replace), replace.size(), with);
  return R"({"levels": [)" + std::string(kGoodLevel) + ", " + level + "]}";
}

class WorldLoaderRefuses : public ::testing::TestWithParam<BadFile> {};

// The whole message is compared, so a new wording in the loader needs the same change in the table
// below.
TEST_P(WorldLoaderRefuses, WithOneMessageNamingFileLevelAndField) {
  EXPECT_EQ(Refusal(GetParam().text), GetParam().message);
}

// Byte 26 of the syntax case is the second comma, counted from 1. Cell (3, 1) is just outside, as
// a width of 3 allows x from 0 to 2. The number cases guard against silent narrowing: 4294967299
// is 2^32 + 3 and would become a believable width of 3 in 32 bits, while 18446744073709551615 is
// 2^64 - 1 and would turn into -1 as a signed 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WorldLoaderRefuses,
    ::testing::Values(
        BadFile{"syntax", R"({"levels": [ {"width": 3,, ]})", "w.json: not valid JSON at byte 26"},
        BadFile{"tile kind", WithLevel(R"("tileKind": "Lock")", R"("tileKind": "Ice")"),
                "w.json: level 2: boardLayout[0].tileKind: unknown tile kind \"Ice\" "
                "(Breakable, Blank, Lock, Concrete, Slime or Normal)"},
        BadFile{"outside", WithLevel(R"("x": 2, "y": 1)", R"("x": 3, "y": 1)"),
                "w.json: level 2: boardLayout[0]: cell (3, 1) lies outside the 3 x 2 board"},
        BadFile{"negative cell", WithLevel(R"("x": 0, "y": 0)", R"("x": 0, "y": -1)"),
                "w.json: level 2: boardLayout[1]: cell (0, -1) lies outside the 3 x 2 board"},
        BadFile{"no colours", WithLevel(R"(["Red", "Blue"])", "[]"),
                "w.json: level 2: dots: no piece colours"},
        BadFile{"no thresholds", WithLevel("[10, 20, 30]", "[]"),
                "w.json: level 2: scoreGoals: no score thresholds"},
        BadFile{"zero width", WithLevel(R"("width": 3)", R"("width": 0)"),
                "w.json: level 2: width: must be 1 or more"},
        BadFile{"wrong type", WithLevel(R"("height": 2)", R"("height": "2")"),
                "w.json: level 2: height: expected an integer, found string"},
        BadFile{"missing field", WithLevel(R"("counterValue": 60)", R"("counter": 60)"),
                "w.json: level 2: endGameRequirements.counterValue: missing"},
        BadFile{"game type", WithLevel(R"("Time")", R"("Turns")"),
                "w.json: level 2: endGameRequirements.gameType: unknown game type \"Turns\" "
                "(Moves or Time)"},
        BadFile{"no list", R"({"level": []})", "w.json: levels: missing"},
        BadFile{"beyond a double", R"({"levels": [{"width": 1e999}]})",
                "w.json: a number too large to read"},
        BadFile{"beyond 64 bits", WithLevel("60}", "18446744073709551615}"),
                "w.json: level 2: endGameRequirements.counterValue: out of range"},
        BadFile{"beyond 32 bits", WithLevel(R"("width": 3)", R"("width": 4294967299)"),
                "w.json: level 2: width: out of range"}),
    [](const auto& param) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "tile kind"
      // becomes "tilekind".
      std::string name = param.param.what;
      std::erase(name, ' ');
      return name;
    });

TEST(WorldLoader, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "m3-world-paths";
  // The directory has a fixed name, so leftovers of a run that was cut short are cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "plain") << "{}";
  // A file one byte over the limit, made sparse so it costs nothing on the disk.
  std::ofstream(dir / "huge.json").close();
  std::filesystem::resize_file(dir / "huge.json", kWorldFileLimit + 1);
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  // Each path fails for its own reason: a missing directory, a plain file used as a directory, a
  // name of 305 characters where common file systems allow 255, a directory in place of a file,
  // and a file over the limit.
  const std::vector<Case> cases = {
      {"no/such/world.json", "cannot be read (No such file or directory)"},
      {dir / "plain" / "world.json", "cannot be read (Not a directory)"},
      {dir / (std::string(300, 'w') + ".json"), "cannot be read (File name too long)"},
      {dir, "cannot be read (it is a directory)"},
      {dir / "huge.json", "larger than 16 MB; not read"},
  };
  // The checks in this loop are not fatal, so a failing case still reaches the removal of the
  // directory below.
  for (const Case& c : cases) {
    WorldLoad load = LoadWorldFile(c.file, Maker());
    EXPECT_FALSE(load.world);
    EXPECT_EQ(load.error, c.file.string() + ": " + c.reason);
  }
  std::filesystem::remove_all(dir);
}

// Distinct colours count, not entries: Red twice is one colour, and Red, Blue, Red are two.
TEST(WorldLoader, WarnsOfLevelsOfOneOrTwoColoursButLoadsThem) {
  const std::string three = R"(["Red", "Blue", "Green"])";
  struct Case {
    std::string dots;
    std::string warning;  // empty: none
  };
  const std::vector<Case> cases = {
      {R"(["Red"])",
       "w.json: level 2: dots: one colour: every deal holds lines, so the board "
       "cascades for ever"},
      {R"(["Red", "Red"])",
       "w.json: level 2: dots: one colour: every deal holds lines, so the "
       "board cascades for ever"},
      {R"(["Red", "Blue", "Red"])",
       "w.json: level 2: dots: two colours: the board seldom settles and may keep shuffling"},
      {three, ""},
  };
  for (const Case& c : cases) {
    std::string text = WithLevel(R"(["Red", "Blue"])", c.dots);
    // The search finds the first level's list, as that level comes first in the text; 15 is the
    // length of the replaced list. With three colours there, any warning can come from level 2
    // alone.
    text.replace(text.find(R"(["Red", "Blue"])"), 15, three);  // the first level: three colours
    WorldLoad load = ParseWorld(text, "w.json", Maker());
    ASSERT_TRUE(load.world) << load.error;
    // The full list is compared, so an extra warning fails as well as a missing one.
    EXPECT_EQ(load.warnings,
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << c.dots;
  }
}

// The shipped world by its own path: the test runner points the level scenes at the test world.
TEST(StarterWorld, HasTwelveLevelsCoveringEveryKindGameTypeAndGoal) {
  WorldLoad load =
      LoadWorldFile(std::filesystem::path(MATCH3_SOURCE_DIR) / "content/world.json", Maker());
  ASSERT_TRUE(load.world) << load.error;
  const World& world = *load.world;
  EXPECT_GE(world.levels.size(), 12u);
  // The sets gather over all levels: the world as a whole must cover each kind, type and goal, not
  // each level by itself.
  std::set<TileKind> kinds;
  std::set<GameType> types;
  std::set<std::string> goals;
  for (const auto& level : world.levels) {
    // The loader keeps null entries, so this must stop the test before the level is dereferenced.
    ASSERT_TRUE(level);
    for (const TileType& tile : level->boardLayout) kinds.insert(tile.tileKind);
    types.insert(level->endGameRequirements.gameType);
    for (const BlankGoal& goal : level->levelGoals) goals.insert(goal.matchValue);
    EXPECT_EQ(level->scoreGoals.size(), 3u);
  }
  // A plain cell needs no entry in a layout, so only the other kinds must appear.
  for (TileKind kind : {TileKind::Blank, TileKind::Breakable, TileKind::Lock, TileKind::Concrete,
                        TileKind::Slime}) {
    EXPECT_TRUE(kinds.contains(kind)) << TileKindName(kind);
  }
  EXPECT_EQ(types.size(), 2u);
  for (const char* wanted : {"Color Bomb", "Breakable", "Lock", "Concrete", "Slime", "Red"}) {
    EXPECT_TRUE(goals.contains(wanted)) << wanted;
  }
}

}  // namespace
}  // namespace m3
