/*
 * Draws the panel, buttons, stars and progress bar of the interface. Most pictures layer rounded
 * boxes set in from the canvas edge, a larger one for the rim and a smaller one for the face. Both
 * button kinds share one raised face and differ in size and colour, and a locked level button gets
 * a padlock on top.
 */
#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3::art {
namespace {

constexpr int kPanelPixels = 256;
constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 96;
constexpr int kBarWidth = 256;
constexpr int kBarHeight = 32;

Shape Inset(const Canvas& canvas, Unit by, Unit corner) {
  return RoundedBox({by, by}, {canvas.width() - by, canvas.height() - by}, corner);
}

// A raised face: a dark rim, a top-lit body and a sheen over its upper half.
void RaisedFace(Canvas& canvas, Unit corner, Rgba colour) {
  Unit h = canvas.height();
  // The shadow is the rim's own shape moved down, so once the rim is painted only a strip below it
  // remains visible.
  canvas.Fill(Offset(Inset(canvas, Px(2), corner), {0, Px(3)}), Rgba{0, 0, 0, 60});
  canvas.Fill(Inset(canvas, Px(2), corner), Darker(colour, 130));
  // Four further in with a corner radius four smaller, which keeps the rim equally wide round the
  // corners. Change the two together.
  Shape body = Inset(canvas, Px(6), corner - Px(4));
  canvas.Fill(body, VerticalGradient(Lighter(colour, 70), 0, Darker(colour, 40), h));
  canvas.Fill(Intersect(body, Box({0, 0}, {canvas.width(), h * 45 / 100})),
              Rgba{255, 255, 255, 45});
}

Shape FiveStar(Point c, Unit radius) {
  // A five-pointed star reaches a full radius up but only about 0.81 of it down, so the centre is
  // lowered a little to balance it.
  return Polygon(StarPolygon({c.x, c.y + radius / 14}, radius, radius * 43 / 100, 5));
}

}  // namespace

RgbaImage DrawPanel() {
  Canvas canvas(kPanelPixels, kPanelPixels);
  canvas.Fill(Inset(canvas, Px(2), Px(28)), Rgba{190, 200, 255, 245});
  canvas.Fill(Inset(canvas, Px(7), Px(23)),
              VerticalGradient({62, 70, 130, 240}, 0, {30, 34, 72, 240}, canvas.height()));
  return canvas.Finish();
}

RgbaImage DrawButton(bool enabled) {
  Canvas canvas(kButtonWidth, kButtonHeight);
  RaisedFace(canvas, Px(40), enabled ? Rgba{72, 192, 92, 255} : Rgba{140, 144, 150, 255});
  return canvas.Finish();
}

RgbaImage DrawLevelButton(bool locked) {
  Canvas canvas(kCellPixels, kCellPixels);
  RaisedFace(canvas, Px(26), locked ? Rgba{120, 124, 136, 255} : Rgba{250, 150, 40, 255});
  // 40 + 48 / 2 = 64 centres the padlock across the 128-pixel cell.
  if (locked) DrawPadlock(canvas, {Px(40), Px(36)}, Px(48));
  return canvas.Finish();
}

RgbaImage DrawStar(bool filled) {
  Canvas canvas(kCellPixels, kCellPixels);
  Point c = canvas.centre();
  Shape outer = FiveStar(c, Px(60));
  Shape inner = FiveStar(c, Px(52));
  if (filled) {
    canvas.Fill(outer, Rgba{176, 104, 0, 255});
    canvas.Fill(inner, VerticalGradient({255, 238, 120, 255}, Px(8), {250, 170, 20, 255}, Px(120)));
    // Clipped to the inner star so the highlight does not spill onto the rim.
    canvas.Fill(Intersect(inner, Ellipse({c.x - Px(10), c.y - Px(18)}, Px(22), Px(12))),
                Rgba{255, 255, 255, 110});
  } else {
    canvas.Fill(outer, Rgba{60, 62, 80, 230});
    canvas.Fill(inner, Rgba{110, 114, 140, 150});
  }
  return canvas.Finish();
}

RgbaImage DrawBarBack() {
  Canvas canvas(kBarWidth, kBarHeight);
  canvas.Fill(Inset(canvas, Px(1), Px(14)), Rgba{130, 140, 190, 255});
  canvas.Fill(Inset(canvas, Px(4), Px(11)), Rgba{20, 22, 44, 230});
  return canvas.Finish();
}

RgbaImage DrawBarFill() {
  Canvas canvas(kBarWidth, kBarHeight);
  // The same inset and corner as the dark trough in DrawBarBack, so the fill covers it exactly;
  // keep both in step.
  Shape bar = Inset(canvas, Px(4), Px(11));
  canvas.Fill(bar, VerticalGradient({255, 230, 100, 255}, 0, {240, 140, 30, 255}, canvas.height()));
  canvas.Fill(Intersect(bar, Box({0, 0}, {canvas.width(), Px(14)})), Rgba{255, 255, 255, 70});
  return canvas.Finish();
}

}  // namespace m3::art
