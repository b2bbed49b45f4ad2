#include <utility>

#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr Rgba kInk{255, 255, 255, 255};
constexpr Rgba kEdge{30, 24, 40, 230};

// Draws a white shape with a dark rim so it reads over every piece colour.
void Stamp(Canvas& canvas, const Shape& shape, Unit rim) {
  canvas.Fill(Grow(shape, rim), kEdge);
  canvas.Fill(shape, kInk);
}

// A double-headed arrow through the centre; `across` swaps the axes for the column marker.
Shape DoubleArrow(Point c, bool across) {
  auto at = [&](Unit along, Unit side) {
    return across ? Point{c.x + side, c.y + along} : Point{c.x + along, c.y + side};
  };
  Unit tip = Px(54);
  Unit base = Px(34);
  Unit head = Px(17);
  Shape shaft = Segment(at(-base, 0), at(base, 0), Px(6));
  Shape first = Polygon({at(-tip, 0), at(-base, -head), at(-base, head)});
  Shape second = Polygon({at(tip, 0), at(base, head), at(base, -head)});
  return Union({std::move(shaft), std::move(first), std::move(second)});
}

}  // namespace

RgbaImage DrawRowMarker() {
  Canvas canvas(kCellPixels, kCellPixels);
  Stamp(canvas, DoubleArrow(canvas.centre(), false), Px(3));
  return canvas.Finish();
}

RgbaImage DrawColumnMarker() {
  Canvas canvas(kCellPixels, kCellPixels);
  Stamp(canvas, DoubleArrow(canvas.centre(), true), Px(3));
  return canvas.Finish();
}

RgbaImage DrawAdjacentMarker() {
  // A ring round the piece and a spark in its middle: it goes off all around.
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Stamp(canvas, Ring(c, Px(58), Px(52)), Px(2));
  Stamp(canvas, Polygon(StarPolygon(c, Px(22), Px(8), 4)), Px(3));
  for (int degrees = 45; degrees < 360; degrees += 90) {
    Stamp(canvas, Circle(PointAt(c, Px(40), degrees), Px(5)), Px(2));
  }
  return canvas.Finish();
}

RgbaImage DrawColorBomb() {
  // A ball of every hue: it clears a colour, whichever it is.
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Unit radius = Px(56);
  canvas.Fill(Offset(Circle(c, radius), {0, Px(4)}), Rgba{0, 0, 0, 80});
  canvas.Fill(Circle(c, radius), Rgba{40, 30, 60, 255});
  Shape ball = Circle(c, radius - Px(5));
  const Rgba hues[] = {{236, 64, 64, 255}, {248, 156, 40, 255}, {246, 222, 60, 255},
                       {70, 196, 90, 255}, {60, 130, 236, 255}, {160, 84, 220, 255}};
  for (int k = 0; k < 6; ++k) {
    Shape wedge = Polygon({c, PointAt(c, Px(90), 60 * k), PointAt(c, Px(90), 60 * k + 30),
                           PointAt(c, Px(90), 60 * k + 60)});
    canvas.Fill(Intersect(ball, wedge), RadialGradient(c, radius, Lighter(hues[k], 120), hues[k]));
  }
  canvas.Fill(Circle(c, Px(16)),
              RadialGradient(c, Px(16), {255, 255, 255, 255}, {255, 250, 220, 230}));
  Point sheen{c.x - Px(16), c.y - Px(22)};
  canvas.Fill(Intersect(ball, Ellipse(sheen, Px(26), Px(15))),
              RadialGradient(sheen, Px(26), {255, 255, 255, 170}, {255, 255, 255, 20}));
  return canvas.Finish();
}

}  // namespace m3::art
