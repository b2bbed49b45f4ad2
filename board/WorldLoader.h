#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/Level.h"

namespace m3 {

// Turns a colour name of the world file into the piece template dealt for it.
using PieceMaker = std::function<Template(const std::string& colour)>;

// A world, or the one message that says why the file was refused (then `world` is empty).
struct WorldLoad {
  std::shared_ptr<World> world;
  std::string error;
  std::vector<std::string> warnings;  // about a world that loaded: levels that never settle
};

// Reads a world file (the format is docs/levels.md). A file with any fault is refused whole,
// with one message naming the file, the level number and the field.
WorldLoad LoadWorldFile(const std::filesystem::path& file, const PieceMaker& makePiece);
WorldLoad ParseWorld(const std::string& text, const std::string& fileName,
                     const PieceMaker& makePiece);

// One level record from its JSON object; `where` prefixes every message ("file: level 3").
// Throws LevelError.
std::shared_ptr<Level> ParseLevel(const nlohmann::json& object, const std::string& where,
                                  const PieceMaker& makePiece);

struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace m3
