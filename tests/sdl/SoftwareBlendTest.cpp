// The blends done in place of the software renderer's own give its very bytes: tinted and faded
// pictures over any background, and blended fills of any colour and alpha.
#if MATCH3_HAS_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/SoftwareBlend.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3 {
namespace {

// Checks BlendTinted, BlendPlain and BlendFill against SDL's own blits and fills, byte for byte.
// Each case fills a surface with noise, copies it, lets SDL draw on the one and the blend under
// test on the other, and then compares the two. A view points straight at its surface's pixels, so
// the blends write into the surface that is compared, and the view must not be used once that
// surface is freed.
RgbaPixels View(SDL_Surface* s) {
  return {static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch};
}

// Compares row by row over w * 4 bytes, because the pitch may be wider than the pixels and padding
// bytes need not match. The size is taken from a alone, so b must be at least as large.
bool Same(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<std::uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<std::uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

TEST(SoftwareBlend, TintedPicturesBlendAsTheRendererBlendsThem) {
  // The alphas include both ends and their neighbours (0, 1, 254, 255), where rounding is most
  // likely to differ by one.
  const Color tints[] = {{255, 255, 255, 230}, {150, 150, 150, 255}, {185, 185, 185, 128},
                         {255, 0, 128, 1},     {255, 255, 255, 254}, {10, 200, 90, 0}};
  std::uint32_t seed = 5;
  for (const Color& tint : tints) {
    SCOPED_TRACE(::testing::Message()
                 << int{tint.r} << " " << int{tint.g} << " " << int{tint.b} << " " << int{tint.a});
    SDL_Surface* source = testing::NoiseSurface(61, 37, seed++);
    SDL_Surface* expected = testing::NoiseSurface(80, 50, seed++);
    // The copy has to be taken before the blit, while both surfaces still hold the same
    // background.
    SDL_Surface* made = SDL_ConvertSurface(expected, expected->format, 0);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(source, tint.a);
    // The picture ends at x 68 and y 46, inside the 80 x 50 target, so no clipping takes part.
    SDL_Rect at{7, 9, 61, 37};
    ASSERT_EQ(SDL_BlitSurface(source, nullptr, expected, &at), 0);
    BlendTinted(View(source), 7, 9, tint, View(made));
    EXPECT_TRUE(Same(expected, made));
    SDL_FreeSurface(made);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(source);
  }
}

TEST(SoftwareBlend, UntintedPicturesBlendAsTheRendererBlendsThem) {
  SDL_Surface* source = testing::NoiseSurface(61, 37, 77);
  // Runs of solid and of clear pixels beside the mixed ones, as pictures have them.
  for (int y = 0; y < 20; ++y) {
    auto* row = static_cast<std::uint8_t*>(source->pixels) + y * source->pitch;
    // Byte 3 of a pixel is its alpha: rows 0 to 9 become solid, rows 10 to 19 clear, and the other
    // 17 keep their noise.
    for (int x = 0; x < 61; ++x) row[x * 4 + 3] = y < 10 ? 255 : 0;
  }
  SDL_Surface* expected = testing::NoiseSurface(80, 50, 78);
  SDL_Surface* made = SDL_ConvertSurface(expected, expected->format, 0);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_Rect at{7, 9, 61, 37};
  ASSERT_EQ(SDL_BlitSurface(source, nullptr, expected, &at), 0);
  BlendPlain(View(source), 7, 9, View(made));
  EXPECT_TRUE(Same(expected, made));
  SDL_FreeSurface(made);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(source);
}

TEST(SoftwareBlend, FillsBlendAsTheRendererFillsThem) {
  const Color colours[] = {{0, 0, 0, 150},      {20, 20, 60, 200}, {255, 255, 255, 1},
                           {250, 200, 80, 255}, {60, 60, 80, 0},   {13, 170, 240, 128}};
  std::uint32_t seed = 9;
  for (const Color& c : colours) {
    SCOPED_TRACE(::testing::Message()
                 << int{c.r} << " " << int{c.g} << " " << int{c.b} << " " << int{c.a});
    SDL_Surface* expected = testing::NoiseSurface(64, 40, seed++);
    SDL_Surface* made = SDL_ConvertSurface(expected, expected->format, 0);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{3, 5, 50, 30};
    SDL_RenderFillRect(renderer, &rect);
    // SDL may hold draw commands back in a batch; without the flush, expected could still be the
    // bare background when it is compared.
    SDL_RenderFlush(renderer);
    BlendFill(3, 5, 50, 30, c, View(made));
    EXPECT_TRUE(Same(expected, made));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(made);
    SDL_FreeSurface(expected);
  }
}

}  // namespace
}  // namespace m3

#endif
