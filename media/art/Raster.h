#pragma once

#include <cstdint>
#include <functional>

#include "media/art/Art.h"
#include "media/art/Geometry.h"

namespace m3::art {

// A colour while drawing: 0-255 a channel, straight alpha.
struct Rgba {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 255;
};

// t in 0 ... 256: 0 gives `from`, 256 gives `to`.
Rgba Mix(Rgba from, Rgba to, int t);
Rgba Lighter(Rgba colour, int t);  // towards white
Rgba Darker(Rgba colour, int t);   // towards black
Rgba WithAlpha(Rgba colour, int alpha);

// The colour at a pixel, given the pixel's centre in picture units.
using Paint = std::function<Rgba(Unit x, Unit y)>;
Paint Solid(Rgba colour);
// From `top` at y = top edge to `bottom` at y = bottom edge.
Paint VerticalGradient(Rgba top, Unit topY, Rgba bottom, Unit bottomY);
// From `inner` at the centre to `outer` at `radius` and beyond, by squared distance.
Paint RadialGradient(Point centre, Unit radius, Rgba inner, Rgba outer);

// A picture being drawn. Edges are smoothed by coverage: every pixel is sampled 4 × 4 times and
// the paint is laid over what is there with the share of samples inside the shape.
class Canvas {
 public:
  Canvas(int width, int height);

  [[nodiscard]] Unit width() const { return width_ * kSubPixel; }
  [[nodiscard]] Unit height() const { return height_ * kSubPixel; }
  [[nodiscard]] Point centre() const { return {width() / 2, height() / 2}; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Rgba colour) { Fill(shape, Solid(colour)); }
  // Scales every pixel's alpha by alpha / 255 (for pictures that are see-through as a whole).
  void Fade(int alpha);

  RgbaImage Finish() { return std::move(image_); }

 private:
  void Blend(int px, int py, Rgba colour, int coverage);

  int width_;
  int height_;
  RgbaImage image_;
};

// Pixel units: n pixels of a picture.
constexpr Unit Px(Unit pixels) { return pixels * kSubPixel; }

}  // namespace m3::art
