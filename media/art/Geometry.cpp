/*
 * Builds the shapes that pictures are made of, each a yes-or-no test for a sample point paired
 * with a bounding box. Basic figures compare squares and cross products, so no root or fraction is
 * needed; the combining functions wrap the tests of other shapes and work out a new box. Shape
 * checks the box before the test, so a box that is too small cuts the figure off. Corners of
 * regular figures come from the sine table, counted in steps of 3°.
 */
#include "media/art/Geometry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace m3::art {
namespace {

// sin(3° × i) × 2^20, i = 0 ... 30: every angle a picture needs is a multiple of 3°.
constexpr std::array<Unit, 31> kSine3 = {
    0,      54878,  109606, 164033,  218011,  271391,  324028,  375776,  426494, 476044, 524288,
    571095, 616338, 659890, 701634,  741455,  779244,  814897,  848316,  879410, 908093, 934288,
    957922, 978930, 997255, 1012847, 1025662, 1035666, 1042832, 1047139, 1048576};
constexpr Unit kSineOne = 1 << 20;

// Sine of a whole number of 3° steps, scaled by 2^20.
Unit SineSteps(int steps) {
  // A full turn is 120 steps. The remainder of a negative number is negative in C++, hence the
  // correction: -10 becomes 110, which reads entry 10 negated, -0.5 when scaled back.
  steps %= 120;
  if (steps < 0) steps += 120;
  if (steps <= 30) return kSine3[static_cast<std::size_t>(steps)];
  if (steps <= 60) return kSine3[static_cast<std::size_t>(60 - steps)];
  if (steps <= 90) return -kSine3[static_cast<std::size_t>(steps - 60)];
  return -kSine3[static_cast<std::size_t>(120 - steps)];
}

// Rounds to the nearest unit, halves away from zero, so mirrored corners stay mirrored: 3 times
// one half gives 2, and -3 times one half gives -2.
Unit ScaledRound(Unit value, Unit scaled) {
  Unit product = value * scaled;
  Unit half = kSineOne / 2;
  return product >= 0 ? (product + half) / kSineOne : -((-product + half) / kSineOne);
}

// The corner at `steps` × 3° clockwise from straight up.
Point Corner(Point centre, Unit radius, int steps) {
  // The cosine is read as the sine 30 steps (90°) further on. It is subtracted because y points
  // down, so step 0 lands at centre.y - radius.
  return {centre.x + ScaledRound(radius, SineSteps(steps)),
          centre.y - ScaledRound(radius, SineSteps(steps + 30))};
}

Unit Square(Unit v) { return v * v; }

Bounds Around(Point centre, Unit rx, Unit ry) {
  return {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
}

Bounds Joined(const Bounds& a, const Bounds& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

Shape Circle(Point centre, Unit radius) {
  return {
      [=](Unit x, Unit y) { return Square(x - centre.x) + Square(y - centre.y) <= Square(radius); },
      Around(centre, radius, radius)};
}

Shape Ellipse(Point centre, Unit radiusX, Unit radiusY) {
  Unit rx2 = Square(radiusX);
  Unit ry2 = Square(radiusY);
  return {[=](Unit x, Unit y) {
            // The ellipse equation multiplied through by both squared radii, which avoids a
            // division.
            return Square(x - centre.x) * ry2 + Square(y - centre.y) * rx2 <= rx2 * ry2;
          },
          Around(centre, radiusX, radiusY)};
}

Shape Box(Point topLeft, Point bottomRight) {
  // The test can accept everything because Shape has already checked the box.
  return {[](Unit, Unit) { return true; }, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}};
}

Shape RoundedBox(Point topLeft, Point bottomRight, Unit cornerRadius) {
  Unit r = cornerRadius;
  return {[=](Unit x, Unit y) {
            // Moves the sample to the nearest point of the rectangle left after taking r off each
            // side; only near a corner do both coordinates differ. std::clamp needs its limits in
            // order, so r must not exceed half the width or height.
            Unit cx = std::clamp(x, topLeft.x + r, bottomRight.x - r);
            Unit cy = std::clamp(y, topLeft.y + r, bottomRight.y - r);
            return Square(x - cx) + Square(y - cy) <= Square(r);
          },
          {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}};
}

Shape Polygon(std::vector<Point> corners) {
  // Needs at least one corner, as the first one starts the box. The box must be complete before
  // the corners are moved into the test.
  Bounds bounds{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
  for (const Point& p : corners) bounds = Joined(bounds, {p.x, p.y, p.x, p.y});
  return {[corners = std::move(corners)](Unit x, Unit y) {
            bool inside = false;
            std::size_t n = corners.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
              const Point& a = corners[i];
              const Point& b = corners[j];
              // Counts an edge only if its ends lie on different sides of the row, with an end
              // exactly on the row taken as above it. A corner shared by two edges is thus not
              // counted twice by a line passing through it, and level edges drop out.
              if ((a.y > y) == (b.y > y)) continue;
              // Is the sample left of the edge where it crosses the sample's row? Compared
              // without division.
              Unit lhs = (x - a.x) * (b.y - a.y);
              Unit rhs = (y - a.y) * (b.x - a.x);
              // Multiplying by a negative height turns the comparison round. For the edge (0,0) to
              // (4,8) and the sample (1,4), 8 < 16 holds: the sample is left of the crossing at x
              // = 2.
              bool left = b.y > a.y ? lhs < rhs : lhs > rhs;
              if (left) inside = !inside;
            }
            return inside;
          },
          bounds};
}

Shape Segment(Point from, Point to, Unit halfWidth) {
  Unit ex = to.x - from.x;
  Unit ey = to.y - from.y;
  Unit length2 = Square(ex) + Square(ey);
  Unit w2 = Square(halfWidth);
  Bounds bounds = Joined(Around(from, halfWidth, halfWidth), Around(to, halfWidth, halfWidth));
  return {[=](Unit x, Unit y) {
            Unit dx = x - from.x;
            Unit dy = y - from.y;
            Unit along = dx * ex + dy * ey;
            // Before the start the nearest point is the start itself, which gives the round end. A
            // segment of no length becomes a disc.
            if (along <= 0 || length2 == 0) return Square(dx) + Square(dy) <= w2;
            if (along >= length2) return Square(x - to.x) + Square(y - to.y) <= w2;
            Unit cross = dx * ey - dy * ex;
            // The distance to the line is cross / length; both sides are squared and multiplied
            // out.
            return Square(cross) <= w2 * length2;
          },
          bounds};
}

Shape Ring(Point centre, Unit outerRadius, Unit innerRadius) {
  // The inner circle includes its own edge, so that edge is not part of the ring.
  return Subtract(Circle(centre, outerRadius), Circle(centre, innerRadius));
}

Shape Union(std::vector<Shape> parts) {
  // Needs at least one part to start the box from.
  Bounds bounds = parts.front().bounds();
  for (const Shape& part : parts) bounds = Joined(bounds, part.bounds());
  return {[parts = std::move(parts)](Unit x, Unit y) {
            for (const Shape& part : parts) {
              if (part(x, y)) return true;
            }
            return false;
          },
          bounds};
}

Shape Intersect(Shape a, Shape b) {
  // If the boxes do not meet, left ends up beyond right or top beyond bottom, and Shape then
  // rejects every point.
  Bounds bounds{
      std::max(a.bounds().left, b.bounds().left), std::max(a.bounds().top, b.bounds().top),
      std::min(a.bounds().right, b.bounds().right), std::min(a.bounds().bottom, b.bounds().bottom)};
  return {[a = std::move(a), b = std::move(b)](Unit x, Unit y) { return a(x, y) && b(x, y); },
          bounds};
}

Shape Subtract(Shape a, Shape b) {
  Bounds bounds = a.bounds();
  return {[a = std::move(a), b = std::move(b)](Unit x, Unit y) { return a(x, y) && !b(x, y); },
          bounds};
}

Shape Offset(Shape shape, Point by) {
  Bounds b = shape.bounds();
  // The sample is moved back by the offset while the box is moved forward.
  return {[shape = std::move(shape), by](Unit x, Unit y) { return shape(x - by.x, y - by.y); },
          {b.left + by.x, b.top + by.y, b.right + by.x, b.bottom + by.y}};
}

Shape Grow(const Shape& shape, Unit by) {
  Unit diagonal = by * 181 / 256;  // by / sqrt(2)
  // The unshifted shape is included too, so the result covers all of the original. Each level of
  // growing can multiply the cost of a test by nine.
  std::vector<Shape> copies{shape};
  const Point shifts[] = {{by, 0},
                          {-by, 0},
                          {0, by},
                          {0, -by},
                          {diagonal, diagonal},
                          {-diagonal, diagonal},
                          {diagonal, -diagonal},
                          {-diagonal, -diagonal}};
  for (Point shift : shifts) copies.push_back(Offset(shape, shift));
  return Union(std::move(copies));
}

Point PointAt(Point centre, Unit radius, int degrees) {
  return Corner(centre, radius, degrees / 3);
}

std::vector<Point> RegularPolygon(Point centre, Unit radius, int corners) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(std::max(corners, 0)));
  // Must not be 0, and must divide 120 for even spacing: 5 corners give steps of 24, or 72°.
  int step = 120 / corners;
  for (int i = 0; i < corners; ++i) points.push_back(Corner(centre, radius, i * step));
  return points;
}

std::vector<Point> StarPolygon(Point centre, Unit outerRadius, Unit innerRadius, int points) {
  std::vector<Point> corners;
  corners.reserve(2 * static_cast<std::size_t>(std::max(points, 0)));
  // Outer and inner corners alternate, so there are two per point, and points must divide 60: 12
  // points give steps of 5, or 15°.
  int step = 60 / points;
  for (int i = 0; i < 2 * points; ++i) {
    corners.push_back(Corner(centre, i % 2 == 0 ? outerRadius : innerRadius, i * step));
  }
  return corners;
}

}  // namespace m3::art
