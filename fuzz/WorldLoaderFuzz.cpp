// libFuzzer target for the world file reader: any bytes are read as a world or refused with one
// message, never an exception, a signal or undefined behaviour; a world that loads has levels
// whose sizes and layouts agree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/scenes/LevelTemplates.h"
#include "board/WorldLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const m3::PieceMaker maker = m3::PieceMakerFor(m3::LevelAuthoring{});
  const std::string text(reinterpret_cast<const char*>(data), size);
  const m3::WorldLoad load = m3::ParseWorld(text, "world.json", maker);
  if (load.world == nullptr) {
    if (load.error.empty()) std::abort();
    return 0;
  }
  for (const auto& level : load.world->levels) {
    if (level == nullptr) continue;
    if (level->width < 1 || level->height < 1 || level->dots.empty()) std::abort();
    for (const m3::TileType& tile : level->boardLayout) {
      if (tile.x < 0 || tile.x >= level->width || tile.y < 0 || tile.y >= level->height) {
        std::abort();
      }
    }
  }
  return 0;
}
