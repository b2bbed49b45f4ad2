/*
 * Keeps one picture per name in a static map, whose nodes stay put, so references already returned
 * remain valid as names are added.
 */
#include "app/art/Art.h"

#include <map>

namespace m3 {

const RgbaImage& Picture(const std::string& name) {
  static std::map<std::string, RgbaImage> made;
  auto found = made.find(name);
  if (found != made.end()) return found->second;
  RgbaImage image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
  // Zeroing green leaves 255, 0, 255, 255: opaque magenta.
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 1] = 0;
  return made.emplace(name, std::move(image)).first->second;
}

}  // namespace m3
