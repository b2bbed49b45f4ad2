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
//   "ui:panel", "ui:button", "ui:button-disabled", "ui:star" (filled), "ui:star-empty",
//   "ui:bar-back", "ui:bar-fill", "ui:pause", "ui:sound-on", "ui:sound-off", "ui:level",
//   "ui:level-locked"   interface pictures ("ui:starEmpty", "ui:barFill", "ui:barBackground"
//                    and "ui:star-filled" are accepted as other spellings)
// Pieces, markers and tiles are 128 x 128, one board cell. Made on first use and kept for the
// whole run, so a reference stays valid. An unknown name gives a small magenta square.
const RgbaImage& Picture(const std::string& name);

// Draws the picture afresh, without keeping it (for measuring and checking the recipes).
RgbaImage MakePicture(const std::string& name);

// Whether a name has a picture of its own (not the magenta square): lets loaders report typos.
bool HasPicture(const std::string& name);

// Every fixed picture name (pieces of the seven named colours and the colour bomb included), for
// backends that prepare all textures at start-up.
std::vector<std::string> PictureNames();

}  // namespace m3
