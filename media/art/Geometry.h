#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace m3::art {

// Pictures are drawn in whole numbers only, so the same bytes come out on every machine and
// compiler: positions are in eighths of a pixel, y pointing down, and every test below is exact.
using Unit = std::int64_t;
inline constexpr Unit kSubPixel = 8;

struct Point {
  Unit x = 0;
  Unit y = 0;
};

// The box a shape lies in, edges included.
struct Bounds {
  Unit left = 0;
  Unit top = 0;
  Unit right = 0;
  Unit bottom = 0;
};

// A region of the picture: answers whether a sample point lies inside. The box around it lets
// drawing skip the rest of the picture and lets unions skip parts that are far away.
class Shape {
 public:
  using Test = std::function<bool(Unit x, Unit y)>;
  Shape(Test inside, Bounds bounds) : inside_(std::move(inside)), bounds_(bounds) {}

  bool operator()(Unit x, Unit y) const {
    return x >= bounds_.left && x <= bounds_.right && y >= bounds_.top && y <= bounds_.bottom &&
           inside_(x, y);
  }
  [[nodiscard]] const Bounds& bounds() const { return bounds_; }

 private:
  Test inside_;
  Bounds bounds_;
};

Shape Circle(Point centre, Unit radius);
Shape Ellipse(Point centre, Unit radiusX, Unit radiusY);
Shape Box(Point topLeft, Point bottomRight);
Shape RoundedBox(Point topLeft, Point bottomRight, Unit cornerRadius);
// Any simple polygon, convex or not (even-odd rule).
Shape Polygon(std::vector<Point> corners);
// A stroke of the given half-width around the segment, with round ends.
Shape Segment(Point from, Point to, Unit halfWidth);
Shape Ring(Point centre, Unit outerRadius, Unit innerRadius);

Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The same shape moved by an offset.
Shape Offset(Shape shape, Point by);
// The shape grown by about `by` on every side (the union of eight shifted copies): outlines.
Shape Grow(const Shape& shape, Unit by);

// Corners of regular figures around a centre, first corner straight up, clockwise on screen.
// Angles come from a fixed table of sines so no maths library is involved.
Point PointAt(Point centre, Unit radius, int degrees);  // degrees: a multiple of 3
std::vector<Point> RegularPolygon(Point centre, Unit radius, int corners);
std::vector<Point> StarPolygon(Point centre, Unit outerRadius, Unit innerRadius, int points);

}  // namespace m3::art
