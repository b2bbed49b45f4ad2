// Draws the home-screen icon from the game's own pieces: `match3_icon FILE.png SIZE`. Four
// pieces on the game's night blue, inside the middle four fifths that every icon mask keeps.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "media/art/Art.h"

namespace m3 {
namespace {

// The CRC that PNG chunks carry, worked bit by bit. Inverting at both ends allows chaining: a
// previous result passed as `crc` is continued over the new bytes, and the default 0 starts
// afresh.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG fields and the zlib checksum need: 258 is appended as 0, 0,
// 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, but the CRC also covers the four type letters, hence the
  // joined body. An empty chunk such as IEND still gets a CRC over its letters.
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body.data(), body.size()));
}

// A PNG with the image data in stored (uncompressed) deflate blocks; tools/web/png-pack.mjs
// packs it when the site is built.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  std::vector<std::uint8_t> raw;
  const auto stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // The extra byte makes each row width * 4 + 1 long, so a 16-pixel icon gives 16 * 65 = 1040
    // raw bytes.
    raw.push_back(0);  // no filter
    const auto* row = image.pixels.data() + static_cast<std::size_t>(y) * stride;
    raw.insert(raw.end(), row, row + stride);
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  // A stored block has a 16-bit length, so the data is cut at 65535 bytes: 70000 bytes become
  // blocks of 65535 and 4465. The `at == 0` test lets empty data still produce one final block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    // Deflate wants the length low byte first, the reverse of Put32, followed by its ones'
    // complement.
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (n == 0) break;
  }
  // The Adler-32 checksum that ends a zlib stream, taken over the raw bytes and not the blocks. A
  // single byte 5 would give a = 6 and b = 6, stored as 0x00060006.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

// `picture` scaled into the square at (x0, y0) of `side` pixels, blended over `icon`.
void DrawScaled(RgbaImage& icon, const RgbaImage& picture, int x0, int y0, int side) {
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Nearest pixel, rounded down: with a picture 100 wide and a side of 30, x = 29 reads column
      // 96. The target square must lie wholly inside the icon, as it is not clipped.
      const int px = std::min(picture.width - 1, x * picture.width / side);
      const int py = std::min(picture.height - 1, y * picture.height / side);
      const std::uint8_t* s =
          &picture.pixels[(static_cast<std::size_t>(py) * picture.width + px) * 4];
      std::uint8_t* d = &icon.pixels[(static_cast<std::size_t>(y0 + y) * icon.width + x0 + x) * 4];
      const float alpha = s[3] / 255.0f;
      for (int c = 0; c < 3; ++c) {
        // Only the colours are mixed; the icon's own alpha stays at the 255 that DrawIcon has
        // already set.
        d[c] = static_cast<std::uint8_t>(std::lround(s[c] * alpha + d[c] * (1.0f - alpha)));
      }
    }
  }
}

RgbaImage DrawIcon(int size) {
  RgbaImage icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* d = &icon.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      const float t = static_cast<float>(y) / static_cast<float>(size);
      d[0] = static_cast<std::uint8_t>(40 - 14 * t);
      d[1] = static_cast<std::uint8_t>(32 - 10 * t);
      d[2] = static_cast<std::uint8_t>(78 - 24 * t);
      d[3] = 255;
    }
  }
  const std::array<const char*, 4> pieces = {"piece:Red", "piece:Blue", "piece:Green",
                                             "piece:Yellow"};
  // For size 100 the cell is 30, the gap 5 and the start 17, so the pieces reach from 17 to 82,
  // within the middle 10 to 90.
  const int cell = size * 3 / 10;
  const int gap = size / 20;
  const int start = (size - 2 * cell - gap) / 2;
  for (int i = 0; i < 4; ++i) {
    DrawScaled(icon, Picture(pieces[static_cast<std::size_t>(i)]), start + (i % 2) * (cell + gap),
               start + (i / 2) * (cell + gap), cell);
  }
  return icon;
}

}  // namespace
}  // namespace m3

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so that case and a wrong argument count both end
  // in the usage message.
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::cerr << "usage: match3_icon FILE.png SIZE (16 to 1024)\n";
    return 2;
  }
  const std::vector<std::uint8_t> png = m3::EncodePng(m3::DrawIcon(size));
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    std::cerr << "match3_icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
