/*
 * Paints the tiles that lie under or over a piece, each on its own transparent canvas of one cell.
 * Every recipe works from back to front, and since many colours are translucent, the order and
 * number of fills decide the final colour and opacity. Parts that must look like one layer are
 * first joined with Union and filled once. Nothing is shared between calls, and even the speckles
 * come from a fixed seed, so a tile looks the same each time.
 */
#include <cstdint>
#include <utility>

#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr Unit kFull = Px(kCellPixels);

// A fixed little sequence of numbers, so speckles fall in the same places every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  // Returns 0 ... below - 1, so `below` must be positive. The state wraps at 32 bits by design;
  // the lowest eight bits are dropped because in such a generator they repeat after very few
  // steps.
  Unit Next(Unit below) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<Unit>((state_ >> 8) % static_cast<std::uint32_t>(below));
  }

 private:
  std::uint32_t state_;
};

Shape CellBox(Unit inset, Unit corner) {
  return RoundedBox({inset, inset}, {kFull - inset, kFull - inset}, corner);
}

}  // namespace

RgbaImage DrawBackgroundTile() {
  Canvas canvas(kCellPixels, kCellPixels);
  canvas.Fill(CellBox(Px(2), Px(14)), Rgba{70, 80, 128, 200});
  // Inset grows by 3 pixels and the corner shrinks by 3, which keeps the border even round the
  // bends. Both fills have alpha 200, so the middle builds up to 243 while the border stays at
  // 200.
  canvas.Fill(CellBox(Px(5), Px(11)),
              VerticalGradient({44, 50, 88, 200}, Px(5), {30, 34, 64, 200}, kFull - Px(5)));
  return canvas.Finish();
}

RgbaImage DrawBreakableTile() {
  // A pane of ice over the cell, cracked from a point where it was struck.
  Canvas canvas(kCellPixels, kCellPixels);
  Shape pane = CellBox(Px(3), Px(12));
  canvas.Fill(pane, VerticalGradient({200, 236, 252, 170}, 0, {130, 196, 236, 150}, kFull));
  canvas.Fill(Subtract(pane, CellBox(Px(7), Px(9))), Rgba{240, 252, 255, 230});
  Point hit{Px(58), Px(60)};
  const Point ends[] = {{Px(18), Px(22)},  {Px(104), Px(16)}, {Px(114), Px(78)},
                        {Px(42), Px(114)}, {Px(8), Px(72)},   {Px(84), Px(112)}};
  std::vector<Shape> cracks;
  for (Point end : ends) cracks.push_back(Segment(hit, end, 12));
  // Short branches that start on or near the long cracks: the one to (18, 22) passes x = 36 at
  // about y = 39.
  cracks.push_back(Segment({Px(36), Px(40)}, {Px(50), Px(20)}, 10));
  cracks.push_back(Segment({Px(90), Px(66)}, {Px(96), Px(96)}, 10));
  cracks.push_back(Segment({Px(30), Px(68)}, {Px(24), Px(92)}, 10));
  // One fill for all cracks; filled singly, they would add up to a denser spot where they meet at
  // the hit point.
  canvas.Fill(Union(std::move(cracks)), Rgba{255, 255, 255, 235});
  canvas.Fill(Polygon({{Px(14), Px(14)}, {Px(40), Px(14)}, {Px(14), Px(40)}}),
              Rgba{255, 255, 255, 110});
  return canvas.Finish();
}

RgbaImage DrawLockTile() {
  // Chains crossed over the piece, held by a padlock.
  Canvas canvas(kCellPixels, kCellPixels);
  std::vector<Shape> links;
  std::vector<Shape> rims;
  auto link = [&](Point a, Point b) {
    // Taking a thin segment out of a thick one leaves a hollow link. The rim is cut from 9 to 1
    // instead of 7 to 3, so it shows as a dark edge on both the outside and the inside of the
    // link.
    links.push_back(Subtract(Segment(a, b, Px(7)), Segment(a, b, Px(3))));
    rims.push_back(Subtract(Segment(a, b, Px(9)), Segment(a, b, Px(1))));
  };
  for (int i = 0; i < 6; ++i) {
    Unit along = Px(6) + Px(20) * i;
    link({along, along}, {along + Px(14), along + Px(14)});
    link({kFull - along, along}, {kFull - along - Px(14), along + Px(14)});
  }
  // All rims go down before any link, so no rim darkens a neighbouring link.
  canvas.Fill(Union(std::move(rims)), Rgba{40, 44, 56, 230});
  canvas.Fill(Union(std::move(links)),
              VerticalGradient({214, 220, 232, 255}, 0, {130, 138, 156, 255}, kFull));
  // Drawn last, over the place where the chains cross: its box spans 38 to 90 across and 34 to 86
  // down, and the crossing is at 64, 64.
  DrawPadlock(canvas, {Px(38), Px(34)}, Px(52));
  return canvas.Finish();
}

RgbaImage DrawConcreteTile() {
  // A grey block laid in courses, with mortar joints and grit.
  Canvas canvas(kCellPixels, kCellPixels);
  Shape block = CellBox(Px(1), Px(8));
  canvas.Fill(block, VerticalGradient({176, 176, 170, 255}, 0, {128, 128, 124, 255}, kFull));
  std::vector<Shape> joints = {Segment({0, Px(43)}, {kFull, Px(43)}, 10),
                               Segment({0, Px(86)}, {kFull, Px(86)}, 10),
                               Segment({Px(64), 0}, {Px(64), Px(43)}, 10),
                               Segment({Px(32), Px(43)}, {Px(32), Px(86)}, 10),
                               Segment({Px(96), Px(43)}, {Px(96), Px(86)}, 10),
                               Segment({Px(64), Px(86)}, {Px(64), kFull}, 10)};
  // The joints run to the edges of the cell, so they are cut to the block to keep them out of its
  // rounded corners.
  canvas.Fill(Intersect(block, Union(std::move(joints))), Rgba{92, 92, 90, 255});
  Scatter scatter(0x51ab);
  for (int i = 0; i < 40; ++i) {
    // Braces evaluate left to right, so x is always drawn before y. Each speckle uses three
    // numbers; one draw more or less would move all the later ones.
    Point at{Px(6) + scatter.Next(Px(116)), Px(6) + scatter.Next(Px(116))};
    Unit size = 8 + scatter.Next(12);
    Rgba grit = i % 2 == 0 ? Rgba{96, 96, 94, 200} : Rgba{204, 204, 198, 200};
    canvas.Fill(Circle(at, size), grit);
  }
  canvas.Fill(Subtract(block, CellBox(Px(4), Px(6))), Rgba{70, 70, 68, 255});
  return canvas.Finish();
}

RgbaImage DrawSlimeTile() {
  // Green goo over the cell, running down in drips, with bubbles in it.
  Canvas canvas(kCellPixels, kCellPixels);
  Shape goo = Union(
      {RoundedBox({Px(6), Px(8)}, {Px(122), Px(100)}, Px(30)), Circle({Px(30), Px(106)}, Px(11)),
       Segment({Px(30), Px(90)}, {Px(30), Px(106)}, Px(8)), Circle({Px(78), Px(114)}, Px(9)),
       Segment({Px(78), Px(94)}, {Px(78), Px(114)}, Px(6)), Circle({Px(106), Px(104)}, Px(8))});
  canvas.Fill(goo, Rgba{40, 110, 30, 230});
  // The same outline drawn in by 4 pixels, which leaves the dark goo as a rim. The stems of the
  // drips are left out, so each light bead hangs apart from the body.
  Shape body = Union({RoundedBox({Px(10), Px(12)}, {Px(118), Px(96)}, Px(26)),
                      Circle({Px(30), Px(106)}, Px(7)), Circle({Px(78), Px(114)}, Px(5)),
                      Circle({Px(106), Px(104)}, Px(4))});
  canvas.Fill(body, VerticalGradient({150, 232, 90, 220}, 0, {70, 170, 50, 220}, kFull));
  const Point bubbles[] = {{Px(40), Px(44)}, {Px(86), Px(36)}, {Px(72), Px(72)}, {Px(100), Px(66)}};
  const Unit sizes[] = {Px(9), Px(6), Px(11), Px(5)};
  // Bubbles and sizes are matched by index, so both lists need an entry for every turn of this
  // loop.
  for (int i = 0; i < 4; ++i) {
    canvas.Fill(Ring(bubbles[i], sizes[i], sizes[i] - Px(2)), Rgba{230, 255, 210, 170});
  }
  canvas.Fill(Ellipse({Px(40), Px(24)}, Px(22), Px(7)), Rgba{255, 255, 255, 110});
  return canvas.Finish();
}

}  // namespace m3::art
