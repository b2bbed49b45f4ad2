/*
 * Reads a scenario's JSON into a Scenario, stopping at the first fault with a ScenarioError that
 * names the field. ReadScenarioFile loads the bytes and passes them to ParseScenario with the
 * file's directory, against which a world path can be resolved. Small typed readers check each
 * value and take the field's path for the message. ParseScenario goes through the fields in an
 * order that matters: authored values come before the level or world built with them, and both
 * come before the board, whose colours depend on them.
 */
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/scenes/LevelScene.h"
#include "app/scenes/LevelSizeLimit.h"
#include "app/scenes/MenuScene.h"
#include "board/BoardText.h"
#include "board/WorldLoader.h"
#include "harness/Scenario.h"
#include "platform/CappedRead.h"

namespace m3 {

namespace {

using nlohmann::json;

// Marked as never returning, which lets Direction end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw ScenarioError(field + ": " + problem);
}

std::string Kind(const json& v) { return v.is_null() ? "null" : v.type_name(); }

// A number written as 3.0 is refused, because the parser holds it as floating point. The accepted
// range is that of a 32-bit int: 2147483647 passes and 2147483648 does not.
int AsInt(const json& v, const std::string& field) {
  if (!v.is_number_integer()) Fail(field, "expected an integer, found " + Kind(v));
  // Read as unsigned, a value past the largest signed 64-bit integer would wrap to a negative.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX) Fail(field, "out of range");
  const auto wide = v.get<long long>();
  // Mostly for the negative side, since large positive values were refused above: -2147483648
  // passes, -2147483649 fails.
  if (wide < INT32_MIN || wide > INT32_MAX) Fail(field, "out of range");
  return static_cast<int>(wide);
}

double AsNumber(const json& v, const std::string& field) {
  if (!v.is_number()) Fail(field, "expected a number, found " + Kind(v));
  return v.get<double>();
}

// A number for a single-precision field: one beyond the float range does not fit.
float AsFloat(const json& v, const std::string& field) {
  const double wide = AsNumber(v, field);
  // The test is negated so that a NaN, which compares false with everything, would be refused too.
  if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    Fail(field, "out of range");
  }
  return static_cast<float>(wide);
}

bool AsBool(const json& v, const std::string& field) {
  if (!v.is_boolean()) Fail(field, "expected true or false, found " + Kind(v));
  return v.get<bool>();
}

std::string AsString(const json& v, const std::string& field) {
  if (!v.is_string()) Fail(field, "expected a string, found " + Kind(v));
  return v.get<std::string>();
}

std::string FieldPath(const std::string& parent, const std::string& key) {
  std::string path = parent;
  path += '.';
  path += key;
  return path;
}

// An empty `field` stands for the document itself, so the message then names the bare key instead
// of a path starting with a dot. Values are not looked at here; that is left to the reader of each
// field.
void OnlyFields(const json& object, const std::string& field, const std::set<std::string>& known) {
  if (!object.is_object()) Fail(field, "expected an object, found " + Kind(object));
  for (const auto& [key, value] : object.items()) {
    if (!known.contains(key)) Fail(field.empty() ? key : FieldPath(field, key), "unknown field");
  }
}

// Whole numbers pass through AsInt and its range check. If either one is fractional, both are read
// as floats, so [2.5, 3] names a point halfway between two columns. The cell is not compared with
// the board's size here.
Vec2 Cell(const json& v, const std::string& field) {
  if (!v.is_array() || v.size() != 2) Fail(field, "expected [column, row]");
  if (v[0].is_number_integer() && v[1].is_number_integer()) {
    return {static_cast<float>(AsInt(v[0], field)), static_cast<float>(AsInt(v[1], field))};
  }
  return {AsFloat(v[0], field), AsFloat(v[1], field)};
}

// A decimal number as written: 0.2 stays 0.2.
Seconds ExactSeconds(const json& v, const std::string& field) {
  if (!v.is_number()) Fail(field, "expected a number of seconds, found " + Kind(v));
  Seconds out;
  // dump() writes the shortest digits that read back as the same double, so Parse gets 0.2 and not
  // its long binary expansion. A negative mantissa means a negative time, which is refused; zero
  // is allowed.
  if (!Seconds::Parse(v.dump(), out) || out.mantissa() < 0) {
    Fail(field, "not a number of seconds: " + v.dump());
  }
  return out;
}

// Calls `store` with the kind, the value and the full field path for each entry. Dereferencing the
// looked-up kind relies on OnlyFields having refused every other name first.
void ReadTileMap(const json& v, const std::string& field, auto&& store) {
  OnlyFields(v, field, {"Breakable", "Lock", "Concrete", "Slime"});
  for (const auto& [key, value] : v.items())
    store(*TileKindFromName(key), value, FieldPath(field, key));
}

// Fields that are absent keep the values `a` came with, so a scenario states only what it changes.
// The same holds inside hitPoints and tags, where only the kinds listed are set.
void ReadAuthored(const json& v, LevelAuthoring& a) {
  OnlyFields(v, "authored",
             {"refillDelay", "offSet", "basePieceValue", "hintDelay", "checkPossibleMoves",
              "swipeResist", "hitPoints", "tags", "level"});
  for (const auto& [key, value] : v.items()) {
    const std::string field = "authored." + key;
    if (key == "refillDelay") a.refillDelay = AsFloat(value, field);
    if (key == "offSet") a.offSet = AsInt(value, field);
    if (key == "basePieceValue") a.basePieceValue = AsInt(value, field);
    if (key == "hintDelay") a.hintDelay = AsFloat(value, field);
    if (key == "checkPossibleMoves") a.checkPossibleMoves = AsInt(value, field);
    if (key == "swipeResist") a.swipeResist = AsFloat(value, field);
    if (key == "level") a.level = AsInt(value, field);
    if (key == "hitPoints") {
      ReadTileMap(value, field, [&](TileKind kind, const json& hp, const std::string& f) {
        a.hitPoints[kind] = AsInt(hp, f);
      });
    }
    if (key == "tags") {
      ReadTileMap(value, field, [&](TileKind kind, const json& tag, const std::string& f) {
        a.tags[kind] = AsString(tag, f);
      });
    }
  }
  // Checked after the loop, so it covers the value whether the scenario gave it or not.
  if (a.refillDelay < 0.0f) Fail("authored.refillDelay", "must not be negative");
}

// Wraps a level written in the scenario itself in a world of its own, where it sits at index 0.
// This matches the default levelIndex.
std::shared_ptr<World> InlineLevel(const json& v, const LevelAuthoring& authored) {
  // Works on a copy, because defaults are filled in below and the document is const. A level that
  // leaves them out gets score goals of 1000, 2000 and 3000 and 30 moves.
  json level = v;
  if (!level.is_object()) Fail("level", "expected an object, found " + Kind(v));
  if (!level.contains("scoreGoals")) level["scoreGoals"] = json::array({1000, 2000, 3000});
  if (!level.contains("endGameRequirements")) {
    level["endGameRequirements"] = json::object({{"gameType", "Moves"}, {"counterValue", 30}});
  }
  try {
    auto world = std::make_shared<World>();
    world->levels.push_back(ParseLevel(level, "level", PieceMakerFor(authored)));
    if (world->levels[0]->width > kMostCellsASide) {
      Fail("level", "width: more than " + std::to_string(kMostCellsASide) + " cells");
    }
    if (world->levels[0]->height > kMostCellsASide) {
      Fail("level", "height: more than " + std::to_string(kMostCellsASide) + " cells");
    }
    return world;
  } catch (const LevelError& error) {
    // Rethrown as a ScenarioError so that callers have a single type to catch for faults in the
    // scenario.
    throw ScenarioError(error.what());
  }
}

std::shared_ptr<World> WorldFile(const json& v, const std::filesystem::path& directory,
                                 const LevelAuthoring& authored) {
  std::filesystem::path file = AsString(v, "world");
  std::error_code refused;  // a path the system will not look at is reported by the read below
  // A relative path is tried from the working directory first and, if nothing is there, from the
  // scenario's directory. An absolute path is used as given.
  if (file.is_relative() && !std::filesystem::exists(file, refused)) file = directory / file;
  WorldLoad load = LoadWorldFile(file, PieceMakerFor(authored));
  if (!load.world) Fail("world", load.error);
  // An empty string means no level is too large; otherwise the text says which limit was passed.
  if (std::string error = OversizedLevel(*load.world, file.string()); !error.empty()) {
    Fail("world", error);
  }
  return load.world;
}

// Gives a unit vector with up as positive y; the caller scales it to the length of the swipe.
Vec2 Direction(const std::string& name, const std::string& field) {
  if (name == "right") return {1.0f, 0.0f};
  if (name == "up") return {0.0f, 1.0f};
  if (name == "left") return {-1.0f, 0.0f};
  if (name == "down") return {0.0f, -1.0f};
  Fail(field, "unknown direction \"" + name + "\" (right, up, left or down)");
}

// Rounded to a multiple of 2^-20 on each axis, so a 45 degree swipe has equal components.
Vec2 AngleOffset(float degrees, float length) {
  // For 45 degrees and length 1.5, both axes come to about 1112182.8 grid steps, round to 1112183
  // and end as the same float, about 1.06066. Without the rounding, the cosine and sine could
  // differ in their last bits and tip the swipe to one side of the diagonal.
  constexpr double kGrid = 1048576.0;
  const double radians = static_cast<double>(degrees) * std::acos(-1.0) / 180.0;
  const double reach = static_cast<double>(length) * kGrid;
  return {static_cast<float>(std::round(std::cos(radians) * reach) / kGrid),
          static_cast<float>(std::round(std::sin(radians) * reach) / kGrid)};
}

// The first key found in the order below decides the kind, and `only` then refuses keys that kind
// does not know. A step with both frames and press is therefore read as frames and fails on press
// as an unknown field. A new kind needs its own branch here, with its full list of keys.
ScenarioStep ReadStep(const json& v, const std::string& field) {
  if (!v.is_object()) Fail(field, "expected an object, found " + Kind(v));
  ScenarioStep step;
  step.field = field;
  using K = ScenarioStep::Kind;
  auto only = [&](const std::set<std::string>& known) { OnlyFields(v, field, known); };
  if (v.contains("frames")) {
    only({"frames"});
    step.kind = K::Frames;
    step.frames = AsInt(v["frames"], field + ".frames");
    if (step.frames < 0) Fail(field + ".frames", "must not be negative");
  } else if (v.contains("seconds")) {
    only({"seconds"});
    step.kind = K::Seconds;
    step.seconds = ExactSeconds(v["seconds"], field + ".seconds");
  } else if (v.contains("swipe")) {
    only({"swipe", "dir"});
    step.kind = K::Swipe;
    step.at = Cell(v["swipe"], field + ".swipe");
    if (!v.contains("dir")) Fail(field + ".dir", "missing");
    // The offset is relative to the press, so "up" gives (0, 1.5).
    step.offset = Direction(AsString(v["dir"], field + ".dir"), field + ".dir") * 1.5f;
  } else if (v.contains("swipeAngle")) {
    only({"swipeAngle", "angle", "length"});
    step.kind = K::SwipeAngle;
    step.at = Cell(v["swipeAngle"], field + ".swipeAngle");
    if (!v.contains("angle")) Fail(field + ".angle", "missing");
    // Without a length, the swipe reaches as far as a plain one with a direction does.
    const float length = v.contains("length") ? AsFloat(v["length"], field + ".length") : 1.5f;
    step.offset = AngleOffset(AsFloat(v["angle"], field + ".angle"), length);
  } else if (v.contains("press")) {
    only({"press"});
    step.kind = K::Press;
    step.at = Cell(v["press"], field + ".press");
  } else if (v.contains("release")) {
    only({"release"});
    step.kind = K::Release;
    step.at = Cell(v["release"], field + ".release");
  } else if (v.contains("ok")) {
    // Only the presence of the key counts for ok and pause; the value beside it is not read.
    only({"ok"});
    step.kind = K::Ok;
  } else if (v.contains("pause")) {
    only({"pause"});
    step.kind = K::Pause;
  } else if (v.contains("button")) {
    only({"button", "arg"});
    step.kind = K::Button;
    step.text = AsString(v["button"], field + ".button");
    if (v.contains("arg")) step.arg = AsInt(v["arg"], field + ".arg");
  } else if (v.contains("advert")) {
    only({"advert"});
    step.kind = K::Advert;
    step.text = AsString(v["advert"], field + ".advert");
    // Checked while reading, so a misspelt outcome is reported before any step is played. Button
    // names and snapshot labels are free text at this point.
    if (step.text != "finished" && step.text != "skipped" && step.text != "failed") {
      Fail(field + ".advert", "unknown outcome \"" + step.text + "\" (finished, skipped, failed)");
    }
  } else if (v.contains("snapshot")) {
    only({"snapshot"});
    step.kind = K::Snapshot;
    step.text = AsString(v["snapshot"], field + ".snapshot");
  } else {
    Fail(field, "a step of unknown kind");
  }
  return step;
}

// Collects the tags of the pieces the level deals, without duplicates. The set is empty when the
// index names no level.
std::set<std::string> Colours(const World& world, int index) {
  std::set<std::string> colours;
  if (const Level* level = world.At(index)) {
    for (const Template& t : level->dots) colours.insert(t.tag.str());
  }
  return colours;
}

void ReadBoard(const json& v, Scenario& s) {
  if (!v.is_array()) Fail("board", "expected a list of rows, found " + Kind(v));
  // A level is at most this many cells a side; so is a board given cell by cell.
  if (v.size() > static_cast<std::size_t>(kMostCellsASide)) {
    Fail("board", "more than " + std::to_string(kMostCellsASide) + " rows");
  }
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string field = "board[" + std::to_string(i) + "]";
    rows.push_back(AsString(v[i], field));
    std::istringstream tokens(rows.back());
    std::string token;
    int cells = 0;
    while (tokens >> token) {
      // Counts the cells as words separated by white space and stops at the first one too many, so
      // an overlong row is refused before ParseBoardText sees it.
      if (++cells > kMostCellsASide) {
        Fail(field, "more than " + std::to_string(kMostCellsASide) + " cells");
      }
    }
  }
  std::optional<std::set<std::string>> colours;
  // Cells are checked against the colours the played level deals. With no world, or no level at
  // that index, the authored colours serve instead, which is why the world and levelIndex must
  // already be set.
  if (s.world && s.world->At(s.levelIndex) != nullptr) {
    colours = Colours(*s.world, s.levelIndex);
  } else {
    colours = std::set<std::string>(s.authored.colours.begin(), s.authored.colours.end());
  }
  BoardTextResult parsed = ParseBoardText(rows, colours);
  if (!parsed.preset) Fail("board", parsed.error);
  s.board = std::make_shared<BoardPreset>(std::move(*parsed.preset));
}

// Fields left out keep the zeros of StoredProgress.
void ReadProgress(const json& v, Scenario::StoredProgress& progress) {
  OnlyFields(v, "progress", {"totalScore", "highScore", "stars"});
  if (v.contains("totalScore")) progress.totalScore = AsInt(v["totalScore"], "progress.totalScore");
  if (v.contains("highScore")) progress.highScore = AsInt(v["highScore"], "progress.highScore");
  if (v.contains("stars")) progress.stars = AsInt(v["stars"], "progress.stars");
}

// A new top-level field has to be added here as well as read in ParseScenario; otherwise
// OnlyFields refuses every scenario that uses it.
const std::set<std::string> kFields = {"scene",        "level",        "world",    "levelIndex",
                                       "authored",     "frameSeconds", "random",   "seed",
                                       "board",        "start",        "progress", "progressHolder",
                                       "gameServices", "sound",        "trace",    "steps"};

}  // namespace

Scenario ParseScenario(const std::string& text, const std::filesystem::path& directory) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& error) {
    Fail("file", "not valid JSON at byte " + std::to_string(error.byte));
  } catch (const json::exception&) {
    // The parser's only other refusal: a number beyond what a double holds (1e999).
    Fail("file", "a number too large to read");
  }
  OnlyFields(doc, "", kFields);
  Scenario s;
  s.scene = doc.contains("scene") ? AsString(doc["scene"], "scene") : kLevelSceneName;
  if (s.scene != kLevelSceneName && s.scene != kMenuSceneName) {
    Fail("scene", "unknown scene \"" + s.scene + "\" (SampleScene or Splash)");
  }
  // Must come before the level or world, since both build their pieces from s.authored.
  if (doc.contains("authored")) ReadAuthored(doc["authored"], s.authored);
  if (doc.contains("level") && doc.contains("world")) Fail("world", "give either level or world");
  if (doc.contains("level")) s.world = InlineLevel(doc["level"], s.authored);
  if (doc.contains("world")) {
    s.world = WorldFile(doc["world"], directory, s.authored);
    // A world starts at its first level unless told otherwise. An inline level holds just one, so
    // giving levelIndex without a world is an error.
    s.levelIndex = doc.contains("levelIndex") ? AsInt(doc["levelIndex"], "levelIndex") : 0;
  } else if (doc.contains("levelIndex")) {
    Fail("levelIndex", "needs a world");
  }
  s.authored.level = s.levelIndex;
  if (doc.contains("frameSeconds")) {
    const json& v = doc["frameSeconds"];
    // A string such as "1/60" is passed on without its quotes, while a number is turned back into
    // its digits, so both forms reach the same parser.
    const std::string written = v.is_string() ? v.get<std::string>() : v.dump();
    if ((!v.is_string() && !v.is_number()) || !FrameTime::Parse(written, s.frameTime)) {
      Fail("frameSeconds", "expected a positive number or a fraction \"a/b\", found " + v.dump());
    }
  }
  // A fixed list of draws and a seed are two ways to set the random source, so only one may be
  // given.
  if (doc.contains("random") && doc.contains("seed")) Fail("seed", "give either random or seed");
  if (doc.contains("random")) {
    const json& v = doc["random"];
    if (!v.is_array()) Fail("random", "expected a list of integers");
    std::vector<std::int64_t> values;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string field = "random[" + std::to_string(i) + "]";
      if (!v[i].is_number_integer()) Fail(field, "expected an integer, found " + Kind(v[i]));
      // As in AsInt, the parser keeps non-negative integers as unsigned, and one above
      // 9223372036854775807 would turn negative when read as signed. Smaller values, negative ones
      // included, pass.
      if (v[i].is_number_unsigned() &&
          v[i].get<std::uint64_t>() >
              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Fail(field, "out of range");
      }
      values.push_back(v[i].get<std::int64_t>());
    }
    s.random = std::move(values);
  }
  if (doc.contains("seed")) {
    const json& v = doc["seed"];
    // The parser's unsigned type covers just the integers written without a minus sign, so -1 and
    // 5.0 are both refused, while the full unsigned 64-bit range is accepted.
    if (!v.is_number_unsigned()) Fail("seed", "expected a whole number");
    s.seed = v.get<std::uint64_t>();
  }
  // Read after the world and levelIndex, from which ReadBoard takes the colours it allows.
  if (doc.contains("board")) ReadBoard(doc["board"], s);
  if (doc.contains("start")) {
    const std::string start = AsString(doc["start"], "start");
    if (start != "frozen" && start != "move") {
      Fail("start", "unknown start \"" + start + "\" (frozen or move)");
    }
    s.startMove = start == "move";
  }
  if (doc.contains("progress")) ReadProgress(doc["progress"], s.progress);
  if (doc.contains("progressHolder"))
    s.progressHolder = AsBool(doc["progressHolder"], "progressHolder");
  if (doc.contains("gameServices")) s.gameServices = AsBool(doc["gameServices"], "gameServices");
  if (doc.contains("sound")) s.sound = AsBool(doc["sound"], "sound");
  if (doc.contains("trace")) s.trace = AsBool(doc["trace"], "trace");
  if (doc.contains("steps")) {
    const json& v = doc["steps"];
    if (!v.is_array()) Fail("steps", "expected a list of steps");
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The index goes into the field name, so a fault in the fourth step is reported under
      // steps[3].
      s.steps.push_back(ReadStep(v[i], "steps[" + std::to_string(i) + "]"));
    }
  }
  return s;
}

Scenario ReadScenarioFile(const std::filesystem::path& file) {
  // Scenario files share the size limit of world files. A file over it gets a message of its own,
  // apart from one that cannot be read.
  CappedRead read = ReadFileCapped(file, kWorldFileLimit);
  if (read.outcome == CappedRead::Outcome::tooLarge) {
    Fail("file", file.string() + " is " + read.error + "; not read");
  }
  if (!read.ok()) Fail("file", file.string() + " cannot be read (" + read.error + ")");
  // The file's own directory goes along so that a world named by a relative path can sit beside
  // the scenario.
  return ParseScenario(read.bytes, file.parent_path());
}

// The first snapshot with the label wins if several share it. When it is at index 4, five steps
// remain, the snapshot being the last. If none matches, the steps are left as they were and the
// error is thrown.
void StopAfterSnapshot(Scenario& scenario, const std::string& label) {
  auto& steps = scenario.steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == ScenarioStep::Kind::Snapshot && steps[i].text == label) {
      steps.resize(i + 1);
      return;
    }
  }
  throw ScenarioError("--at: no snapshot \"" + label + "\" in the steps");
}

}  // namespace m3
