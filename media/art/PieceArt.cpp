/*
 * Builds the outlines of the pieces and paints one piece into a cell picture. PieceOutline turns a
 * shape and a radius into geometry, with its lengths taken as fractions of that radius, and
 * DrawPiece calls it twice, for the rim and for the face inside it. The layers then go on from
 * back to front: shadow, dark rim, shaded face, sheen and glint.
 */
#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr Unit kPieceRadius = Px(52);
constexpr Unit kOutline = Px(5);

// Scales a length by a fraction given in thousandths.
constexpr Unit Part(Unit length, Unit thousandths) { return length * thousandths / 1000; }

Shape Heart(Point c, Unit r) {
  // A square standing on its corner with two round lobes on its upper sides.
  Unit h = Part(r, 810);
  // Lowering the square centres the heart as a whole: at r = 1000, h is 810 and a lobe 573, so the
  // lobes top out 894 above c and the tip lies 894 below it.
  Point mid{c.x, c.y + Part(h, 104)};
  Shape diamond =
      Polygon({{mid.x, mid.y - h}, {mid.x + h, mid.y}, {mid.x, mid.y + h}, {mid.x - h, mid.y}});
  // Half a side of the square; the extra unit makes up for rounding down, so the lobes still reach
  // its corners.
  Unit lobe = Part(h, 707) + 1;
  return Union({diamond, Circle({mid.x - h / 2, mid.y - h / 2}, lobe),
                Circle({mid.x + h / 2, mid.y - h / 2}, lobe)});
}

Shape Cross(Point c, Unit r) {
  Unit arm = Part(r, 360);
  Unit reach = Part(r, 920);
  return Union({RoundedBox({c.x - reach, c.y - arm}, {c.x + reach, c.y + arm}, arm / 2),
                RoundedBox({c.x - arm, c.y - reach}, {c.x + arm, c.y + reach}, arm / 2)});
}

Shape Drop(Point c, Unit r) {
  Point bulb{c.x, c.y + Part(r, 250)};
  Unit bulbRadius = Part(r, 700);
  // Side and shoulder mark where lines from the tip touch the bulb, so the flanks run into the
  // curve without a kink. At r = 1000 that is 580 out and 142 above c.
  Unit side = Part(r, 580);
  Unit shoulder = c.y - Part(r, 142);
  return Union({Circle(bulb, bulbRadius),
                Polygon({{c.x, c.y - r}, {c.x + side, shoulder}, {c.x - side, shoulder}})});
}

}  // namespace

Shape PieceOutline(PieceShape shape, Point c, Unit r) {
  switch (shape) {
    case PieceShape::Circle:
      return Circle(c, Part(r, 920));
    case PieceShape::Square: {
      Unit half = Part(r, 800);
      return RoundedBox({c.x - half, c.y - half}, {c.x + half, c.y + half}, Part(r, 200));
    }
    case PieceShape::Diamond:
      return Polygon(RegularPolygon(c, Part(r, 1040), 4));
    case PieceShape::Triangle:
      return Polygon(RegularPolygon({c.x, c.y + Part(r, 300)}, Part(r, 1250), 3));
    case PieceShape::Hexagon:
      return Polygon(RegularPolygon(c, Part(r, 960), 6));
    case PieceShape::Star:
      return Polygon(StarPolygon({c.x, c.y + Part(r, 70)}, Part(r, 1180), Part(r, 560), 5));
    case PieceShape::Heart:
      return Heart(c, r);
    case PieceShape::Pentagon:
      return Polygon(RegularPolygon({c.x, c.y + Part(r, 90)}, Part(r, 980), 5));
    case PieceShape::Cross:
      return Cross(c, r);
    case PieceShape::Octagon:
      return Polygon(RegularPolygon(c, Part(r, 940), 8));
    case PieceShape::Drop:
      return Drop(c, r);
  }
  // Reached only by a value outside the enum, since the switch handles every enumerator.
  return Circle(c, r);
}

RgbaImage DrawPiece(const PieceStyle& style) {
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Shape outer = PieceOutline(style.shape, c, kPieceRadius);
  // The outline is rescaled, not inset, so the rim varies with the shape: on the circle it is
  // 920/1000 of 5 pixels, about 4.6.
  Shape inner = PieceOutline(style.shape, c, kPieceRadius - kOutline);
  Unit top = c.y - kPieceRadius;
  Unit bottom = c.y + kPieceRadius;

  canvas.Fill(Offset(outer, {0, Px(4)}), Rgba{0, 0, 0, 70});
  canvas.Fill(outer, Darker(style.colour, 120));
  canvas.Fill(inner,
              VerticalGradient(Lighter(style.colour, 80), top, Darker(style.colour, 60), bottom));
  // Light from the upper left: a soft sheen and a small glint.
  Point sheen{c.x - Part(kPieceRadius, 250), c.y - Part(kPieceRadius, 380)};
  canvas.Fill(
      Intersect(inner, Ellipse(sheen, Part(kPieceRadius, 520), Part(kPieceRadius, 320))),
      RadialGradient(sheen, Part(kPieceRadius, 520), {255, 255, 255, 150}, {255, 255, 255, 10}));
  Point glint{c.x - Part(kPieceRadius, 420), c.y - Part(kPieceRadius, 420)};
  canvas.Fill(Intersect(inner, Circle(glint, Part(kPieceRadius, 110))), Rgba{255, 255, 255, 200});
  return canvas.Finish();
}

}  // namespace m3::art
