/*
 * Loads save fixtures by base name: the .fun file holds the raw bytes of a record, and the .json
 * file beside it the values expected from them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace m3::testing_support {

// Files written and read back by a real .NET BinaryFormatter (see tests/fixtures/nrbf/README.md).
inline const std::vector<std::string>& SaveFixtureNames() {
  // Built once; the names also serve as test names, so keep them to letters, digits and
  // underscores.
  static const std::vector<std::string> names{"new",   "played",    "short", "nullarray",
                                              "empty", "firstnull", "large"};
  return names;
}

inline std::filesystem::path SaveFixturePath(const std::string& file) {
  return std::filesystem::path(MATCH3_SOURCE_DIR) / "tests" / "fixtures" / "nrbf" / file;
}

inline std::string SaveFixtureBytes(const std::string& name) {
  // Binary mode keeps every byte as stored.
  std::ifstream in(SaveFixturePath(name + ".fun"), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline nlohmann::json SaveFixtureJson(const std::string& name) {
  std::ifstream in(SaveFixturePath(name + ".json"));
  return nlohmann::json::parse(in);
}

}  // namespace m3::testing_support
