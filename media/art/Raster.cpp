#include "media/art/Raster.h"

#include <algorithm>

namespace m3::art {
namespace {

constexpr int kSamples = 4;  // a side: 16 samples a pixel
constexpr int kFullCoverage = kSamples * kSamples;

int Clamp255(int v) { return std::clamp(v, 0, 255); }

int MixChannel(int from, int to, int t) { return (from * (256 - t) + to * t + 128) >> 8; }

Unit Square(Unit v) { return v * v; }

// Rounded division of non-negative numbers.
Unit DivRound(Unit num, Unit den) { return (num + den / 2) / den; }

}  // namespace

Rgba Mix(Rgba from, Rgba to, int t) {
  t = std::clamp(t, 0, 256);
  return {MixChannel(from.r, to.r, t), MixChannel(from.g, to.g, t), MixChannel(from.b, to.b, t),
          MixChannel(from.a, to.a, t)};
}

Rgba Lighter(Rgba colour, int t) { return Mix(colour, {255, 255, 255, colour.a}, t); }
Rgba Darker(Rgba colour, int t) { return Mix(colour, {0, 0, 0, colour.a}, t); }
Rgba WithAlpha(Rgba colour, int alpha) { return {colour.r, colour.g, colour.b, Clamp255(alpha)}; }

Paint Solid(Rgba colour) {
  return [colour](Unit, Unit) { return colour; };
}

Paint VerticalGradient(Rgba top, Unit topY, Rgba bottom, Unit bottomY) {
  Unit span = std::max<Unit>(1, bottomY - topY);
  return [=](Unit, Unit y) {
    Unit along = std::clamp<Unit>(y - topY, 0, span);
    return Mix(top, bottom, static_cast<int>(along * 256 / span));
  };
}

Paint RadialGradient(Point centre, Unit radius, Rgba inner, Rgba outer) {
  Unit r2 = std::max<Unit>(1, Square(radius));
  return [=](Unit x, Unit y) {
    Unit d2 = std::min(r2, Square(x - centre.x) + Square(y - centre.y));
    return Mix(inner, outer, static_cast<int>(d2 * 256 / r2));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      image_{width, height,
             std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)} {}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const Bounds& b = shape.bounds();
  int firstX = static_cast<int>(std::clamp<Unit>(b.left / kSubPixel, 0, width_));
  int lastX = static_cast<int>(std::clamp<Unit>(b.right / kSubPixel + 1, 0, width_));
  int firstY = static_cast<int>(std::clamp<Unit>(b.top / kSubPixel, 0, height_));
  int lastY = static_cast<int>(std::clamp<Unit>(b.bottom / kSubPixel + 1, 0, height_));
  if (firstX >= lastX || firstY >= lastY) return;

  // First the pixel centres, with a border of one pixel. A pixel whose centre agrees with the
  // centres of its eight neighbours lies wholly in or out, unless part of the shape is thinner
  // than a pixel: lines drawn are wider than that, and the tips and slivers of a shape that are
  // thinner lie next to its bounds, where every pixel is sampled. So only pixels near an edge
  // are sampled 16 times.
  int spanX = lastX - firstX + 2;
  int spanY = lastY - firstY + 2;
  std::vector<std::uint8_t> centres(static_cast<std::size_t>(spanX) * spanY);
  for (int j = 0; j < spanY; ++j) {
    for (int i = 0; i < spanX; ++i) {
      Unit x = Px(firstX - 1 + i) + kSubPixel / 2;
      Unit y = Px(firstY - 1 + j) + kSubPixel / 2;
      centres[static_cast<std::size_t>(j) * spanX + i] = shape(x, y) ? 1 : 0;
    }
  }
  auto centreAt = [&](int i, int j) { return centres[static_cast<std::size_t>(j) * spanX + i]; };

  for (int py = firstY; py < lastY; ++py) {
    for (int px = firstX; px < lastX; ++px) {
      int i = px - firstX + 1;
      int j = py - firstY + 1;
      int sum = 0;
      for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) sum += centreAt(i + di, j + dj);
      }
      bool nearBounds = px <= firstX + 1 || px >= lastX - 2 || py <= firstY + 1 || py >= lastY - 2;
      int coverage = sum == 9 ? kFullCoverage : 0;
      if (nearBounds || (sum != 0 && sum != 9)) {
        coverage = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          Unit y = Px(py) + Unit{sy} * 2 + 1;
          for (int sx = 0; sx < kSamples; ++sx) {
            if (shape(Px(px) + Unit{sx} * 2 + 1, y)) ++coverage;
          }
        }
      }
      if (coverage == 0) continue;
      Blend(px, py, paint(Px(px) + kSubPixel / 2, Px(py) + kSubPixel / 2), coverage);
    }
  }
}

void Canvas::Blend(int px, int py, Rgba colour, int coverage) {
  std::uint8_t* out = &image_.pixels[(static_cast<std::size_t>(py) * width_ + px) * 4];
  // Source over destination with straight alpha, in whole numbers scaled by 255 × 16.
  Unit sa = Unit{Clamp255(colour.a)} * coverage;  // of 255 × 16
  Unit da = out[3];
  Unit keep = da * (Unit{255} * kFullCoverage - sa);  // destination weight, of 255 × 255 × 16
  Unit total = sa * 255 + keep;                       // out alpha, of 255 × 255 × 16
  if (total == 0) return;
  auto channel = [&](int source, std::uint8_t dest) {
    Unit value = DivRound(Unit{Clamp255(source)} * sa * 255 + Unit{dest} * keep, total);
    return static_cast<std::uint8_t>(value);
  };
  out[0] = channel(colour.r, out[0]);
  out[1] = channel(colour.g, out[1]);
  out[2] = channel(colour.b, out[2]);
  out[3] = static_cast<std::uint8_t>(DivRound(total, Unit{255} * kFullCoverage));
}

void Canvas::Fade(int alpha) {
  alpha = Clamp255(alpha);
  for (std::size_t i = 3; i < image_.pixels.size(); i += 4) {
    image_.pixels[i] = static_cast<std::uint8_t>(DivRound(Unit{image_.pixels[i]} * alpha, 255));
  }
}

}  // namespace m3::art
