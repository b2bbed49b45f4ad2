// The level backgrounds made by the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "media/art/Backgrounds.h"

namespace m3 {
namespace {

TEST(Backgrounds, ThreeOpaqueDarkPicturesThatDifferAndRepeatExactly) {
  const auto names = BackgroundPictureNames();
  // The order of the names is checked along with their number and spelling.
  ASSERT_EQ(names,
            (std::vector<std::string>{"ui:background1", "ui:background2", "ui:background3"}));
  std::vector<std::vector<std::uint8_t>> seen;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsBackgroundPicture(name));
    EXPECT_TRUE(HasPicture(name)) << "served by the art catalogue";
    const RgbaImage image = MakeBackgroundPicture(name);
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height * 4));
    EXPECT_LT(image.width, image.height) << "portrait";
    int brightest = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
      EXPECT_EQ(image.pixels[i + 3], 255);
      // Takes the largest single channel, not an average: a pixel of (10, 20, 190) counts as 190.
      // The int braces give the list one type, which std::max needs.
      brightest = std::max(
          {brightest, int{image.pixels[i]}, int{image.pixels[i + 1]}, int{image.pixels[i + 2]}});
    }
    EXPECT_LT(brightest, 200) << "pieces must stand out on it";
    EXPECT_EQ(MakeBackgroundPicture(name).pixels, image.pixels);
    // Compares whole pixel arrays with those of the earlier names, so the picture is added to the
    // list only after the search; otherwise it would find itself.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), image.pixels), seen.end());
    seen.push_back(image.pixels);
  }
}

TEST(Backgrounds, OtherNamesAreNotBackgrounds) {
  // Near misses: no number, the numbers just outside 1 to 3, another "ui:" picture, and
  // "ui:background12", which a test of the beginning alone would accept.
  for (const char* name :
       {"ui:background", "ui:background0", "ui:background4", "ui:panel", "ui:background12"}) {
    EXPECT_FALSE(IsBackgroundPicture(name)) << name;
    EXPECT_TRUE(MakeBackgroundPicture(name).pixels.empty()) << name;
  }
}

}  // namespace
}  // namespace m3
