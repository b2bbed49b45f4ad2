/*
 * Builds one RGB image in memory, first the chequered ground and then each picture blended into
 * its own cell, and writes it out in a single pass. Cells fill from left to right and then
 * downwards in the order of the names. The blending reads the ground already there, so the ground
 * must be painted first.
 */
#include "tests/art/ContactSheet.h"

#include <algorithm>
#include <fstream>

namespace m3::testing {

void WriteContactSheet(const std::vector<std::string>& names, const std::string& path,
                       int columns) {
  constexpr int kCell = 264;
  // Rounds up so that a part-filled row gets its space: 13 names in 6 columns give 18 / 6 = 3
  // rows. The column count must be above zero.
  int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
  int width = columns * kCell;
  int height = std::max(1, rows) * kCell;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char ground = ((x / 16 + y / 16) % 2 == 0) ? 70 : 110;
      std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      rgb[at] = rgb[at + 1] = rgb[at + 2] = ground;
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const RgbaImage& image = Picture(names[i]);
    // The 4 pixel margin on each side leaves 256 of the 264, and larger pictures are cut off
    // there. With 6 columns, picture 7 starts at (268, 268).
    int left = static_cast<int>(i) % columns * kCell + 4;
    int top = static_cast<int>(i) / columns * kCell + 4;
    for (int y = 0; y < std::min(image.height, kCell - 8); ++y) {
      for (int x = 0; x < std::min(image.width, kCell - 8); ++x) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        std::size_t at = (static_cast<std::size_t>(top + y) * width + left + x) * 3;
        for (int c = 0; c < 3; ++c) {
          // Weighs paint and ground by alpha: 200 at alpha 128 over a ground of 70 gives (25600 +
          // 8890) / 255 = 135.
          rgb[at + c] =
              static_cast<unsigned char>((p[c] * p[3] + rgb[at + c] * (255 - p[3])) / 255);
        }
      }
    }
  }
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

}  // namespace m3::testing
