/*
 * Converts a progress record to an ordered JSON object and back. On the way in, members are looked
 * up by name and checked for kind and range, and a failed check goes through Bad, which throws
 * with the field's name. The volume is written both as a decimal and as its bit pattern; reading
 * prefers the bits, so editing the decimal alone changes nothing while the bits are present.
 */
#include "progress/SaveDataJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace m3 {
namespace {

using Json = nlohmann::json;

// The shortest decimal that reads back as the same float, so 0.8f prints as 0.8.
double ShortestDecimal(float value) {
  // Without a precision, to_chars picks the shortest text that still identifies the float. Parsing
  // that text as a double gives 0.8, where widening 0.8f directly would give 0.800000011920929.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0;
  std::from_chars(text, end, shortest);
  return shortest;
}

// Whole volumes print as 0 and 1, as .NET prints them; a NaN has no JSON form and prints as null
// (the bit pattern beside it keeps it).
nlohmann::ordered_json VolumeJson(float value) {
  const double shortest = ShortestDecimal(value);
  // The 1e15 limit keeps the cast inside 64 bits. The sign test leaves negative zero as a floating
  // value, since an integer 0 would lose its sign.
  if (std::isfinite(shortest) && std::trunc(shortest) == shortest && !std::signbit(shortest) &&
      std::fabs(shortest) < 1e15) {
    return static_cast<std::int64_t>(shortest);
  }
  return shortest;
}

std::string BitsText(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", std::bit_cast<std::uint32_t>(value));
  return text;
}

template <class T>
nlohmann::ordered_json ArrayJson(const std::optional<std::vector<T>>& array) {
  // An absent array becomes null while an empty one becomes [], so the two stay distinct when read
  // back.
  if (!array) return nullptr;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (T value : *array) list.push_back(static_cast<T>(value));
  return list;
}

[[noreturn]] void Bad(const std::string& field, const std::string& why) {
  throw std::invalid_argument("field '" + field + "' " + why);
}

const Json& Field(const Json& json, const std::string& name) {
  // Only a missing key fails here; a key holding null is passed on, because for the arrays null is
  // a valid value.
  if (!json.contains(name)) Bad(name, "is missing");
  return json.at(name);
}

std::int32_t Int32Of(const Json& value, const std::string& field) {
  if (!value.is_number_integer()) Bad(field, "must be an integer");
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are tested first because reading a huge one as signed would wrap:
  // 18446744073709551615 would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) {
      Bad(field, "does not fit in 32 bits");
    }
    return static_cast<std::int32_t>(value.get<std::uint64_t>());
  }
  const auto wide = value.get<std::int64_t>();
  if (wide < kMin || wide > kMax) Bad(field, "does not fit in 32 bits");
  return static_cast<std::int32_t>(wide);
}

std::optional<std::vector<bool>> BoolsOf(const Json& json, const std::string& name) {
  const Json& value = Field(json, name);
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) Bad(name, "must be an array of true/false or null");
  std::vector<bool> list;
  for (const Json& entry : value) {
    if (!entry.is_boolean()) Bad(name, "must hold only true or false");
    list.push_back(entry.get<bool>());
  }
  return list;
}

std::optional<std::vector<std::int32_t>> IntsOf(const Json& json, const std::string& name) {
  const Json& value = Field(json, name);
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) Bad(name, "must be an array of integers or null");
  std::vector<std::int32_t> list;
  for (const Json& entry : value) list.push_back(Int32Of(entry, name));
  return list;
}

float VolumeOf(const Json& json) {
  if (json.contains("volumeMusicBackgroundBits")) {
    const Json& bits = json.at("volumeMusicBackgroundBits");
    // A value that is not a string becomes empty text and fails the length test, so bad bits are
    // an error and never fall back to the decimal.
    const std::string text = bits.is_string() ? bits.get<std::string>() : "";
    std::uint32_t value = 0;
    const bool hex = text.size() == 10 && text.starts_with("0x");
    const auto parsed = hex ? std::from_chars(text.data() + 2, text.data() + 10, value, 16)
                            : std::from_chars_result{text.data(), std::errc::invalid_argument};
    // The end pointer must reach the end of the text, which refuses input such as "0x3F00000G"
    // where parsing stops early.
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size()) {
      Bad("volumeMusicBackgroundBits", "must be a string like \"0x3F000000\"");
    }
    return std::bit_cast<float>(value);
  }
  const Json& value = Field(json, "volumeMusicBackground");
  if (!value.is_number()) Bad("volumeMusicBackground", "must be a number");
  const double volume = value.get<double>();
  // Written as a negated <= so that a NaN, which fails every comparison, is refused along with
  // values too large for a float.
  if (!(std::fabs(volume) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    Bad("volumeMusicBackground", "does not fit a float");
  }
  return static_cast<float>(volume);
}

}  // namespace

nlohmann::ordered_json SaveDataToJson(const SaveData& data, std::string_view libraryName) {
  // The ordered type keeps insertion order, so the order of these assignments is the order of the
  // printed fields.
  nlohmann::ordered_json json;
  json["type"] = "SaveData, " + std::string(libraryName);
  json["isActive"] = ArrayJson(data.isActive);
  json["highScores"] = ArrayJson(data.highScores);
  json["stars"] = ArrayJson(data.stars);
  json["totalScore"] = data.totalScore;
  json["volumeMusicBackground"] = VolumeJson(data.volumeMusicBackground);
  json["volumeMusicBackgroundBits"] = BitsText(data.volumeMusicBackground);
  return json;
}

SaveData SaveDataFromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("the record must be a JSON object");
  SaveData data;
  data.isActive = BoolsOf(json, "isActive");
  data.highScores = IntsOf(json, "highScores");
  data.stars = IntsOf(json, "stars");
  data.totalScore = Int32Of(Field(json, "totalScore"), "totalScore");
  data.volumeMusicBackground = VolumeOf(json);
  return data;
}

}  // namespace m3
