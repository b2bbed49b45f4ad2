// The whole-number shapes and the coverage blending every picture is built from.
#include <gtest/gtest.h>

#include "media/art/Geometry.h"
#include "media/art/Raster.h"

namespace m3::art {
namespace {

TEST(Geometry, ConcavePolygonFollowsTheEvenOddRule) {
  // A five-pointed star: its centre and tips are inside, the notches between tips are not.
  Point c{Px(64), Px(64)};
  Shape star = Polygon(StarPolygon(c, Px(50), Px(20), 5));
  EXPECT_TRUE(star(c.x, c.y));
  EXPECT_TRUE(star(c.x, c.y - Px(45)));            // the top tip
  EXPECT_FALSE(star(c.x, c.y + Px(30)));           // straight down lies between two tips
  EXPECT_FALSE(star(c.x + Px(30), c.y - Px(30)));  // between the top and the upper right tip
  EXPECT_FALSE(star(c.x, c.y - Px(51)));
}

TEST(Geometry, RegularCornersComeFromTheSineTable) {
  std::vector<Point> square = RegularPolygon({0, 0}, 1000, 4);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(square[0].x, 0);
  EXPECT_EQ(square[0].y, -1000);  // straight up
  EXPECT_EQ(square[1].x, 1000);   // then clockwise: right
  EXPECT_EQ(square[1].y, 0);
  Point sixty = PointAt({0, 0}, 1000, 60);
  EXPECT_EQ(sixty.x, 866);
  EXPECT_EQ(sixty.y, -500);
}

TEST(Geometry, SegmentsHaveRoundEndsAndBoundsHoldTheShape) {
  Shape stroke = Segment({0, 0}, {100, 0}, 10);
  EXPECT_TRUE(stroke(50, 9));
  EXPECT_FALSE(stroke(50, 11));
  EXPECT_TRUE(stroke(-7, 7));   // inside the round end
  EXPECT_FALSE(stroke(-8, 8));  // just outside it
  EXPECT_EQ(stroke.bounds().left, -10);
  EXPECT_EQ(stroke.bounds().right, 110);
  Shape grown = Grow(Circle({0, 0}, 10), 5);
  EXPECT_TRUE(grown(14, 0));
  EXPECT_FALSE(grown(16, 0));
}

struct CoverageCase {
  const char* what;
  Unit right;    // the box covers x from 0 to this, in eighths of the one pixel
  int expected;  // alpha
};

class Coverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, AlphaIsTheShareOfSamplesInside) {
  Canvas canvas(1, 1);
  canvas.Fill(Box({0, 0}, {GetParam().right, Px(1)}), Rgba{255, 0, 0, 255});
  RgbaImage image = canvas.Finish();
  EXPECT_EQ(image.pixels[3], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Raster, Coverage,
                         ::testing::Values(CoverageCase{"none", 0, 0},
                                           CoverageCase{"a quarter", 2, 64},
                                           CoverageCase{"a half", 4, 128},
                                           CoverageCase{"three quarters", 6, 191},
                                           CoverageCase{"all", 8, 255}));

TEST(Raster, PaintIsLaidOverWhatIsThere) {
  Canvas canvas(1, 1);
  canvas.Fill(Box({0, 0}, {Px(1), Px(1)}), Rgba{0, 0, 255, 255});
  canvas.Fill(Box({0, 0}, {Px(1), Px(1)}), Rgba{255, 0, 0, 128});
  RgbaImage image = canvas.Finish();
  EXPECT_EQ(image.pixels[3], 255);
  EXPECT_NEAR(image.pixels[0], 128, 1);
  EXPECT_NEAR(image.pixels[2], 127, 1);
}

TEST(Raster, HalfSeeThroughOverNothingKeepsItsColour) {
  // Straight alpha: a faint red stays pure red, only less opaque.
  Canvas canvas(1, 1);
  canvas.Fill(Box({0, 0}, {Px(1), Px(1)}), Rgba{200, 10, 10, 100});
  RgbaImage image = canvas.Finish();
  EXPECT_EQ(image.pixels[0], 200);
  EXPECT_EQ(image.pixels[1], 10);
  EXPECT_EQ(image.pixels[3], 100);
}

}  // namespace
}  // namespace m3::art
