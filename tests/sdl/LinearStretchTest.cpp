// The windowed stretch against SDL's own bilinear stretch: every window of it, at sizes up and
// down, square and not, gives the same bytes as the same part of SDL's whole stretch.
#if MATCH3_HAS_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/LinearStretch.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3 {
namespace {

struct Case {
  int sourceWidth, sourceHeight, width, height;
  StretchWindow window;  // width 0: the whole stretch
};

TEST(LinearStretch, AnyWindowMatchesSdlsWholeStretch) {
  const Case cases[] = {
      {2, 2, 5, 7, {}},                            // smallest source, up
      {64, 64, 64, 64, {}},                        // same size
      {128, 128, 61, 61, {}},                      // down
      {128, 96, 300, 301, {}},                     // up, odd
      {200, 100, 33, 250, {}},                     // down across, up down
      {27, 48, 1000, 1777, {100, 300, 540, 960}},  // a screen inside a big stretch
      {40, 30, 3790, 600, {3000, 0, 790, 600}},    // the right edge
      {40, 30, 3790, 600, {0, 17, 1, 583}},        // one column at the left edge
      {300, 300, 1080, 1920, {0, 0, 1080, 1920}},  // whole, given as a window
      {33, 17, 7, 3, {1, 1, 5, 1}},                // far down, one row
  };
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height
                 << " window " << c.window.x << "," << c.window.y << " " << c.window.width << "x"
                 << c.window.height);
    SDL_Surface* source = testing::NoiseSurface(c.sourceWidth, c.sourceHeight, seed++);
    SDL_Surface* whole =
        SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SoftStretchLinear(source, nullptr, whole, nullptr), 0) << SDL_GetError();
    const StretchWindow w = c.window.width > 0 ? c.window : StretchWindow{0, 0, c.width, c.height};
    std::vector<std::uint8_t> made(static_cast<std::size_t>(w.width) * w.height * 4);
    StretchLinear(
        {static_cast<const std::uint8_t*>(source->pixels), source->w, source->h, source->pitch},
        c.width, c.height, w, made.data(), w.width * 4);
    int differing = 0;
    for (int y = 0; y < w.height; ++y) {
      const auto* expected =
          static_cast<const std::uint8_t*>(whole->pixels) + (w.y + y) * whole->pitch + w.x * 4;
      if (std::memcmp(expected, made.data() + static_cast<std::size_t>(y) * w.width * 4,
                      static_cast<std::size_t>(w.width) * 4) != 0) {
        ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "rows differ";
    SDL_FreeSurface(whole);
    SDL_FreeSurface(source);
  }
}

}  // namespace
}  // namespace m3

#endif
