/*
 * Draws the pause and sound icons and the padlock. The icons start from a shared round face and
 * put white symbols on it, with the sound icon adding waves or a red cross. The padlock is painted
 * onto a canvas the caller owns, at any place and size. Later fills cover earlier ones, so
 * outlines go first.
 */
#include <utility>

#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr Rgba kIconInk{255, 255, 255, 255};

// The round blue face behind the small interface icons.
void IconFace(Canvas& canvas) {
  Point c = canvas.centre();
  canvas.Fill(Circle(c, Px(60)), Rgba{24, 40, 90, 255});
  canvas.Fill(Circle(c, Px(56)),
              VerticalGradient({96, 156, 250, 255}, Px(8), {40, 90, 200, 255}, Px(120)));
  canvas.Fill(Intersect(Circle(c, Px(56)), Ellipse({c.x, c.y - Px(30)}, Px(40), Px(20))),
              Rgba{255, 255, 255, 50});
}

Shape Speaker(Point c) {
  // The box reaches slightly past the cone's left edge, so no gap shows between them.
  return Union({Box({c.x - Px(36), c.y - Px(12)}, {c.x - Px(18), c.y + Px(12)}),
                Polygon({{c.x - Px(20), c.y - Px(12)},
                         {c.x + Px(2), c.y - Px(32)},
                         {c.x + Px(2), c.y + Px(32)},
                         {c.x - Px(20), c.y + Px(12)}})});
}

// Part of a ring to the right of `c`, 45° either side of the horizontal.
Shape Arc(Point c, Unit radius, Unit width) {
  // Angles run clockwise from straight up, so 90° points right. The wedge reaches far beyond the
  // ring, so its straight far side does not cut the arc.
  Shape wedge = Polygon({c, PointAt(c, Px(200), 45), PointAt(c, Px(200), 135)});
  return Intersect(Ring(c, radius, radius - width), wedge);
}

}  // namespace

void DrawPadlock(Canvas& canvas, Point topLeft, Unit size) {
  Unit s = size;
  // Takes percentages of the size, so the whole drawing scales together.
  auto at = [&](Unit x, Unit y) { return Point{topLeft.x + s * x / 100, topLeft.y + s * y / 100}; };
  Point hoop = at(50, 38);
  // The box keeps the half of the ring above its centre. The legs continue it exactly: 50 - 30 =
  // 20 and 50 - 18 = 32 are the edges of the left one.
  Shape shackle =
      Union({Intersect(Ring(hoop, s * 30 / 100, s * 18 / 100), Box(at(0, 0), at(100, 38))),
             Box(at(20, 38), at(32, 52)), Box(at(68, 38), at(80, 52))});
  Shape body = RoundedBox(at(8, 48), at(92, 100), s * 12 / 100);
  Shape padlock = Union({shackle, body});
  canvas.Fill(Grow(padlock, Px(2)), Rgba{50, 34, 10, 240});
  canvas.Fill(shackle, VerticalGradient({230, 232, 240, 255}, at(0, 0).y, {140, 146, 160, 255},
                                        at(0, 52).y));
  // Painted after the shackle to hide the leg ends, which run from 48 down to 52 inside the body.
  canvas.Fill(
      body, VerticalGradient({255, 214, 80, 255}, at(0, 48).y, {200, 136, 20, 255}, at(0, 100).y));
  Shape keyhole =
      Union({Circle(at(50, 68), s * 8 / 100), Polygon({at(50, 68), at(58, 90), at(42, 90)})});
  canvas.Fill(keyhole, Rgba{60, 36, 8, 255});
}

RgbaImage DrawPauseIcon() {
  Canvas canvas(kCellPixels, kCellPixels);
  IconFace(canvas);
  Point c = canvas.centre();
  canvas.Fill(RoundedBox({c.x - Px(22), c.y - Px(28)}, {c.x - Px(8), c.y + Px(28)}, Px(4)),
              kIconInk);
  canvas.Fill(RoundedBox({c.x + Px(8), c.y - Px(28)}, {c.x + Px(22), c.y + Px(28)}, Px(4)),
              kIconInk);
  return canvas.Finish();
}

RgbaImage DrawSoundIcon(bool on) {
  Canvas canvas(kCellPixels, kCellPixels);
  IconFace(canvas);
  Point c = canvas.centre();
  // Shifted left to make room for the waves, which share this centre; the cross is placed from the
  // true centre.
  Point speakerAt{c.x - Px(4), c.y};
  canvas.Fill(Speaker(speakerAt), kIconInk);
  if (on) {
    canvas.Fill(Union({Arc(speakerAt, Px(20), Px(7)), Arc(speakerAt, Px(36), Px(7))}), kIconInk);
  } else {
    Shape cross =
        Union({Segment({c.x + Px(12), c.y - Px(14)}, {c.x + Px(38), c.y + Px(14)}, Px(5)),
               Segment({c.x + Px(12), c.y + Px(14)}, {c.x + Px(38), c.y - Px(14)}, Px(5))});
    canvas.Fill(Grow(cross, Px(2)), Rgba{120, 10, 10, 255});
    canvas.Fill(cross, Rgba{240, 60, 60, 255});
  }
  return canvas.Finish();
}

}  // namespace m3::art
