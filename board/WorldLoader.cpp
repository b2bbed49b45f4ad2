/*
 * Turns a world file's JSON text into levels, checking each value as it is read. Small readers for
 * one type each return the value or throw a LevelError that names the file, level and field; the
 * section parsers are built from them, and ParseLevel joins the sections. ParseWorld catches that
 * error, so its caller gets either a complete world, perhaps with warnings, or one message. The
 * first problem ends the reading.
 */
#include "board/WorldLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/CappedRead.h"

namespace m3 {

namespace {

using nlohmann::json;

// Always throws, which lets functions such as ParseGameType end on a call to it without a return.
// A message reads like "world.json: level 3: width: missing".
[[noreturn]] void Refuse(const std::string& where, const std::string& field,
                         const std::string& problem) {
  throw LevelError(where + ": " + field + ": " + problem);
}

std::string TypeName(const json& value) { return value.is_null() ? "null" : value.type_name(); }

// `field` names the value in messages ("boardLayout[2].x"); its last part is the key.
const json& Required(const json& object, const std::string& where, const std::string& field) {
  // "boardLayout[2].x" is looked up as "x" and reported in full; a name without a dot, such as
  // "width", is its own key.
  const auto dot = field.rfind('.');
  const std::string key = dot == std::string::npos ? field : field.substr(dot + 1);
  auto found = object.find(key);
  if (found == object.end()) Refuse(where, field, "missing");
  // The reference points into the caller's object, so the document must outlive it.
  return *found;
}

int Int(const json& value, const std::string& where, const std::string& field) {
  // The JSON type decides, not the value: 3.0 is a floating-point number to the parser and is
  // refused, as are true and "3".
  if (!value.is_number_integer())
    Refuse(where, field, "expected an integer, found " + TypeName(value));
  // Read as unsigned, a value past the largest signed 64-bit integer would wrap to a negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT32_MAX) {
    Refuse(where, field, "out of range");
  }
  const auto wide = value.get<long long>();
  // For parsed text this catches the low side, such as -3000000000; large positive numbers were
  // refused above. The cast below then loses nothing.
  if (wide < INT32_MIN || wide > INT32_MAX) Refuse(where, field, "out of range");
  return static_cast<int>(wide);
}

std::string String(const json& value, const std::string& where, const std::string& field) {
  if (!value.is_string()) Refuse(where, field, "expected a string, found " + TypeName(value));
  return value.get<std::string>();
}

const json& Array(const json& value, const std::string& where, const std::string& field) {
  if (!value.is_array()) Refuse(where, field, "expected an array, found " + TypeName(value));
  return value;
}

const json& ObjectField(const json& value, const std::string& where, const std::string& field) {
  if (!value.is_object()) Refuse(where, field, "expected an object, found " + TypeName(value));
  return value;
}

// Accepts a tile kind as its number or its name. The range test takes Normal as the highest
// number, so a kind added after it would be refused until the test changes.
TileKind Kind(const json& value, const std::string& where, const std::string& field) {
  if (value.is_number_integer()) {
    const int number = Int(value, where, field);
    if (number < 0 || number > static_cast<int>(TileKind::Normal)) {
      Refuse(where, field, "unknown tile kind " + std::to_string(number));
    }
    return static_cast<TileKind>(number);
  }
  const std::string name = String(value, where, field);
  auto kind = TileKindFromName(name);
  if (!kind) {
    Refuse(
        where, field,
        "unknown tile kind \"" + name + "\" (Breakable, Blank, Lock, Concrete, Slime or Normal)");
  }
  return *kind;
}

GameType ParseGameType(const json& value, const std::string& where, const std::string& field) {
  if (value.is_number_integer()) {
    const int number = Int(value, where, field);
    // Only 0 and 1 may be cast; another number would give a GameType without a name.
    if (number == 0 || number == 1) return static_cast<GameType>(number);
    Refuse(where, field, "unknown game type " + std::to_string(number));
  }
  const std::string name = String(value, where, field);
  if (name == "Moves") return GameType::Moves;
  if (name == "Time") return GameType::Time;
  Refuse(where, field, "unknown game type \"" + name + "\" (Moves or Time)");
}

std::vector<TileType> ParseLayout(const json& level, const std::string& where, int width,
                                  int height) {
  std::vector<TileType> layout;
  auto found = level.find("boardLayout");
  // The layout is optional: without the key the level gets an empty one, while a value of the
  // wrong type is still refused.
  if (found == level.end()) return layout;
  const json& entries = Array(*found, where, "boardLayout");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string field = "boardLayout[" + std::to_string(i) + "]";
    const json& entry = ObjectField(entries[i], where, field);
    TileType tile;
    tile.x = Int(Required(entry, where, field + ".x"), where, field + ".x");
    tile.y = Int(Required(entry, where, field + ".y"), where, field + ".y");
    tile.tileKind = Kind(Required(entry, where, field + ".tileKind"), where, field + ".tileKind");
    // Cells count from 0, so a board 9 wide takes x from 0 to 8 and refuses 9.
    if (tile.x < 0 || tile.x >= width || tile.y < 0 || tile.y >= height) {
      Refuse(where, field,
             "cell (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) +
                 ") lies outside the " + std::to_string(width) + " x " + std::to_string(height) +
                 " board");
    }
    layout.push_back(tile);
  }
  return layout;
}

std::vector<Template> ParseDots(const json& level, const std::string& where,
                                const PieceMaker& makePiece) {
  const json& colours = Array(Required(level, where, "dots"), where, "dots");
  if (colours.empty()) Refuse(where, "dots", "no piece colours");
  std::vector<Template> dots;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::string field = "dots[" + std::to_string(i) + "]";
    const std::string colour = String(colours[i], where, field);
    if (colour.empty()) Refuse(where, field, "empty colour name");
    // makePiece runs once per entry in file order, so a colour listed twice yields two templates.
    dots.push_back(makePiece(colour));
  }
  return dots;
}

std::vector<int> ParseScoreGoals(const json& level, const std::string& where) {
  const json& entries = Array(Required(level, where, "scoreGoals"), where, "scoreGoals");
  // At least one threshold is required; they are kept in file order.
  if (entries.empty()) Refuse(where, "scoreGoals", "no score thresholds");
  std::vector<int> goals;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    goals.push_back(Int(entries[i], where, "scoreGoals[" + std::to_string(i) + "]"));
  }
  return goals;
}

EndGameRequirements ParseRequirements(const json& level, const std::string& where) {
  // The dotted names built from this give the full path in messages, while Required looks up only
  // the last part inside the object.
  const std::string field = "endGameRequirements";
  const json& object = ObjectField(Required(level, where, field), where, field);
  EndGameRequirements requirements;
  requirements.gameType =
      ParseGameType(Required(object, where, field + ".gameType"), where, field + ".gameType");
  requirements.counterValue =
      Int(Required(object, where, field + ".counterValue"), where, field + ".counterValue");
  return requirements;
}

std::vector<BlankGoal> ParseGoals(const json& level, const std::string& where) {
  std::vector<BlankGoal> goals;
  auto found = level.find("levelGoals");
  // Goals may be left out altogether, but one that is listed must have numberNeeded and
  // matchValue.
  if (found == level.end()) return goals;
  const json& entries = Array(*found, where, "levelGoals");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string field = "levelGoals[" + std::to_string(i) + "]";
    const json& entry = ObjectField(entries[i], where, field);
    BlankGoal goal;
    goal.numberNeeded =
        Int(Required(entry, where, field + ".numberNeeded"), where, field + ".numberNeeded");
    goal.matchValue =
        String(Required(entry, where, field + ".matchValue"), where, field + ".matchValue");
    // The sprite is the only optional part of a goal. If the key is present it must hold a string,
    // so null is refused too.
    if (auto sprite = entry.find("goalSprite"); sprite != entry.end()) {
      goal.goalSprite = String(*sprite, where, field + ".goalSprite");
    }
    goals.push_back(goal);
  }
  return goals;
}

// Levels of one or two colours are legal, but their boards hardly ever settle: tell the designer.
std::string FewColours(const Level& level, const std::string& where) {
  // A set counts each tag once, so two dots with the same tag still make one colour. An empty
  // result means there is nothing to warn about.
  std::set<std::string> colours;
  for (const Template& dot : level.dots) colours.insert(dot.tag.str());
  if (colours.size() == 1) {
    return where + ": dots: one colour: every deal holds lines, so the board cascades for ever";
  }
  if (colours.size() == 2) {
    return where + ": dots: two colours: the board seldom settles and may keep shuffling";
  }
  return {};
}

}  // namespace

// Throws LevelError at the first bad field, so a caller other than ParseWorld must catch it. Width
// and height are read and checked first because ParseLayout measures its cells against them.
std::shared_ptr<Level> ParseLevel(const json& object, const std::string& where,
                                  const PieceMaker& makePiece) {
  const json& source = ObjectField(object, where, "level");
  auto level = std::make_shared<Level>();
  level->width = Int(Required(source, where, "width"), where, "width");
  level->height = Int(Required(source, where, "height"), where, "height");
  if (level->width <= 0) Refuse(where, "width", "must be 1 or more");
  if (level->height <= 0) Refuse(where, "height", "must be 1 or more");
  level->boardLayout = ParseLayout(source, where, level->width, level->height);
  level->dots = ParseDots(source, where, makePiece);
  level->scoreGoals = ParseScoreGoals(source, where);
  level->endGameRequirements = ParseRequirements(source, where);
  level->levelGoals = ParseGoals(source, where);
  return level;
}

// Reports bad JSON and refused fields through the result instead of throwing. Parsing and checking
// have separate try blocks, since a syntax error can only be placed by byte, while a bad field can
// be named.
WorldLoad ParseWorld(const std::string& text, const std::string& fileName,
                     const PieceMaker& makePiece) {
  WorldLoad result;
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    result.error = fileName + ": not valid JSON at byte " + std::to_string(error.byte);
    return result;
  } catch (const json::exception&) {
    // The parser's only other refusal: a number beyond what a double holds (1e999).
    result.error = fileName + ": a number too large to read";
    return result;
  }
  try {
    if (!document.is_object()) Refuse(fileName, "levels", "the file must hold an object");
    const json& levels = Array(Required(document, fileName, "levels"), fileName, "levels");
    auto world = std::make_shared<World>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].is_null()) {
        // An empty slot is kept as a null entry, so the levels after it keep their numbers;
        // readers of the list must expect nulls.
        world->levels.push_back(nullptr);
        continue;
      }
      // Messages count levels from 1: the entry at index 0 is "level 1".
      const std::string where = fileName + ": level " + std::to_string(i + 1);
      world->levels.push_back(ParseLevel(levels[i], where, makePiece));
      if (std::string warning = FewColours(*world->levels.back(), where); !warning.empty()) {
        result.warnings.push_back(std::move(warning));
      }
    }
    // Handed over only after the last level has passed, so a refusal part way leaves no half-read
    // world in the result.
    result.world = std::move(world);
  } catch (const LevelError& error) {
    result.error = error.what();
    // Warnings gathered from earlier levels are dropped, as the world they speak of is not
    // returned.
    result.warnings.clear();
  }
  return result;
}

WorldLoad LoadWorldFile(const std::filesystem::path& file, const PieceMaker& makePiece) {
  CappedRead read = ReadFileCapped(file, kWorldFileLimit);
  // A file over kWorldFileLimit gets its own message, apart from other read failures. In both
  // cases the world is null and nothing is parsed.
  if (read.outcome == CappedRead::Outcome::tooLarge) {
    return {nullptr, file.string() + ": " + read.error + "; not read", {}};
  }
  if (!read.ok()) return {nullptr, file.string() + ": cannot be read (" + read.error + ")", {}};
  return ParseWorld(read.bytes, file.string(), makePiece);
}

}  // namespace m3
