#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace m3 {

// A picture rasterised by the program: RGBA, 8 bits a channel, rows top first, straight alpha.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Every picture the game shows, by name:
//   "piece:<tag>"    a piece of that colour tag ("Red", "Blue", ... or any tag: unknown tags get
//                    a hue and shape of their own, the same on every run)
//   "marker:row", "marker:column", "marker:adjacent", "marker:color"   bomb markers
//   "tile:background", "tile:Breakable", "tile:Lock", "tile:Concrete", "tile:Slime"
//   "effect:burst", "effect:hint"
//   "ui:..."         interface pictures (panels, buttons, stars, bars)
// Made on first use and kept. An unknown name gives a small magenta square.
const RgbaImage& Picture(const std::string& name);

}  // namespace m3
