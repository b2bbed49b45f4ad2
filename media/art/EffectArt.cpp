/*
 * Draws the two effect pictures, a burst and a hint glow, each on its own square canvas. The burst
 * is stacked from translucent fills, back to front; the glow is one fill whose paint works out its
 * alpha from the distance to the centre.
 */
#include <algorithm>

#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr Unit kRing = Px(50);
constexpr Unit kSpread = Px(13);

// Whole-number square root, rounded down.
Unit RootOf(Unit value) {
  // Settles one binary digit of the root per round, from the top. For 10, bit starts at 4: root
  // becomes 4 with 6 left, then 3 with 1 left, so the answer is 3.
  if (value <= 0) return 0;
  Unit root = 0;
  Unit bit = Unit{1} << 62;
  while (bit > value) bit >>= 2;
  while (bit != 0) {
    if (value >= root + bit) {
      value -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return root;
}

}  // namespace

RgbaImage DrawBurst() {
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Paint fading = RadialGradient(c, Px(62), {255, 255, 235, 255}, {255, 190, 60, 0});
  canvas.Fill(Polygon(StarPolygon(c, Px(62), Px(24), 12)), fading);
  canvas.Fill(Ring(c, Px(48), Px(42)), Rgba{255, 240, 190, 150});
  canvas.Fill(Circle(c, Px(20)),
              RadialGradient(c, Px(20), {255, 255, 255, 255}, {255, 245, 200, 200}));
  return canvas.Finish();
}

RgbaImage DrawHintGlow() {
  // A soft ring of light around the piece, brightest just outside its edge.
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Paint glow = [c](Unit x, Unit y) {
    Unit d = RootOf((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
    // Capped at kSpread so that falloff never goes below 0.
    Unit off = std::min<Unit>(kSpread, d > kRing ? d - kRing : kRing - d);
    Unit falloff = kSpread * kSpread - off * off;  // 1 - t^2, scaled by spread^2
    int alpha = static_cast<int>(230 * falloff / (kSpread * kSpread));
    // Keeps a faint light inside the ring, rising from 0 at the centre.
    if (d < kRing) alpha = std::max(alpha, static_cast<int>(50 * d / kRing));
    return Rgba{255, 250, 200, alpha};
  };
  canvas.Fill(Circle(c, kRing + kSpread), glow);
  return canvas.Finish();
}

}  // namespace m3::art
