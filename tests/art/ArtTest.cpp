// The pictures the program draws: sizes, one shape and hue per colour, smooth edges, and the
// same bytes every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/art/Art.h"
#include "media/art/PieceStyle.h"

namespace m3 {
namespace {

const std::vector<std::string> kNamedColours = {"Red",    "Blue",   "Green", "Yellow",
                                                "Purple", "Orange", "Teal"};

// The 64-bit FNV-1a hash: each byte is mixed in before the multiplication, so the order of bytes
// matters as well as their values. Unsigned overflow wraps by definition, which gives the same
// result on every machine. The recorded fingerprints further down depend on this function as much
// as on the drawing, so changing it means recording them all again.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Pixels are four bytes each, row after row, with alpha last. At width 128 the pixel (64, 64) has
// its alpha at (64 * 128 + 64) * 4 + 3 = 33027. Nothing checks the range, so x and y must lie
// inside the image.
int AlphaAt(const RgbaImage& image, int x, int y) {
  return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Which pixels are more than half covered.
std::vector<bool> Mask(const RgbaImage& image) {
  // One entry per pixel in row order; starting at 3 and stepping by 4 visits the alpha bytes
  // alone.
  std::vector<bool> mask;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) mask.push_back(image.pixels[i] >= 128);
  return mask;
}

struct Extent {
  int width = 0;
  int height = 0;
};

// The size of the box around every visible pixel.
Extent VisibleExtent(const RgbaImage& image) {
  // The limits start inside out, so the first visible pixel sets all four. If there is none, the
  // result is negative: a clear picture 128 wide gives -1 - 128 + 1 = -128.
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (AlphaAt(image, x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both limits are inclusive, hence the 1: columns 10 to 20 are 11 wide.
  return {right - left + 1, bottom - top + 1};
}

TEST(ArtCatalogue, EveryPictureHasItsSizeAndWholePixels) {
  for (const std::string& name : PictureNames()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasPicture(name));
    const RgbaImage& image = Picture(name);
    // The square given for an unknown name is 8 wide, so this also shows that a listed name did
    // not fall back to it.
    ASSERT_GT(image.width, 8);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    // Pictures of these four families must share one size; the others, such as those under "ui:",
    // may have sizes of their own.
    bool boardPicture = name.starts_with("piece:") || name.starts_with("marker:") ||
                        name.starts_with("tile:") || name.starts_with("effect:");
    if (boardPicture) {
      EXPECT_EQ(image.width, 128);
      EXPECT_EQ(image.height, 128);
    }
    // At least one pixel must have an alpha of 128 or more; a picture with only faint paint counts
    // as blank.
    EXPECT_NE(Mask(image), std::vector<bool>(image.pixels.size() / 4, false)) << "blank";
  }
}

TEST(ArtCatalogue, KeepsWhatItMadeAndAnswersOtherSpellings) {
  // Compares addresses, not pixels: a repeated request or another spelling must give the very same
  // stored image, not an equal copy.
  EXPECT_EQ(&Picture("piece:Red"), &Picture("piece:Red"));
  EXPECT_EQ(&Picture("ui:starEmpty"), &Picture("ui:star-empty"));
  EXPECT_EQ(&Picture("ui:barFill"), &Picture("ui:bar-fill"));
  EXPECT_EQ(&Picture("ui:barBackground"), &Picture("ui:bar-back"));
}

TEST(ArtCatalogue, UnknownNameGivesASmallMagentaSquare) {
  EXPECT_FALSE(HasPicture("tile:Lava"));
  const RgbaImage& image = Picture("tile:Lava");
  ASSERT_EQ(image.width, 8);
  EXPECT_EQ(image.pixels[0], 255);
  EXPECT_EQ(image.pixels[1], 0);
  EXPECT_EQ(image.pixels[2], 255);
  EXPECT_EQ(image.pixels[3], 255);
}

TEST(PieceArt, EveryNamedColourHasAShapeOfItsOwn) {
  // Players who cannot tell the hues apart tell the pieces apart by outline.
  std::vector<std::vector<bool>> masks;
  masks.reserve(kNamedColours.size());
  for (const std::string& colour : kNamedColours)
    masks.push_back(Mask(MakePicture("piece:" + colour)));
  // Starting b after a takes each pair once, 21 pairs for seven colours.
  for (std::size_t a = 0; a < masks.size(); ++a) {
    for (std::size_t b = a + 1; b < masks.size(); ++b) {
      int differing = 0;
      // Each pixel solid in one mask and not in the other adds 1. Both masks are read with the
      // same index, so the pictures must be of equal size. At 128 by 128 the limit of 500 is about
      // 3 percent of the pixels.
      for (std::size_t i = 0; i < masks[a].size(); ++i) differing += masks[a][i] != masks[b][i];
      EXPECT_GT(differing, 500) << kNamedColours[a] << " and " << kNamedColours[b]
                                << " have nearly the same outline";
    }
  }
}

TEST(PieceArt, EveryNamedColourHasAHueOfItsOwn) {
  std::vector<art::Rgba> colours;
  colours.reserve(kNamedColours.size());
  for (const std::string& colour : kNamedColours)
    colours.push_back(art::StyleForTag(colour).colour);
  for (std::size_t a = 0; a < colours.size(); ++a) {
    for (std::size_t b = a + 1; b < colours.size(); ++b) {
      // The sum of the differences in the three channels: (200, 10, 10) and (10, 200, 10) are 380
      // apart.
      int distance = std::abs(colours[a].r - colours[b].r) + std::abs(colours[a].g - colours[b].g) +
                     std::abs(colours[a].b - colours[b].b);
      EXPECT_GT(distance, 100) << kNamedColours[a] << " and " << kNamedColours[b];
    }
  }
}

TEST(PieceArt, EdgesAreSmoothedByCoverage) {
  // Across the middle row, alpha must climb from nothing through partial values to full.
  for (const std::string& colour : kNamedColours) {
    SCOPED_TRACE(colour);
    const RgbaImage& image = Picture("piece:" + colour);
    int partial = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        int a = AlphaAt(image, x, y);
        // Counts alpha from 1 to 254. A shape drawn with hard edges would have only 0 and 255 and
        // leave the count at zero.
        partial += a > 0 && a < 255;
      }
    }
    EXPECT_GT(partial, 200);
    // The left end of the middle row must be clear and the centre solid, so the partial pixels
    // belong to an edge between the two and not to a picture that is faint all over.
    EXPECT_EQ(AlphaAt(image, 0, 64), 0);
    EXPECT_EQ(AlphaAt(image, 64, 64), 255);
  }
}

TEST(PieceArt, OtherTagsGetAStableLookOfTheirOwn) {
  // Asks twice for a tag outside the seven: the style must follow from the tag and not from how
  // often or when it is asked for.
  art::PieceStyle pink = art::StyleForTag("Pink");
  art::PieceStyle again = art::StyleForTag("Pink");
  EXPECT_EQ(pink.colour.r, again.colour.r);
  EXPECT_EQ(pink.colour.g, again.colour.g);
  EXPECT_EQ(pink.shape, again.shape);
  EXPECT_NE(MakePicture("piece:Pink").pixels, MakePicture("piece:Gold").pixels);
  // An eighth colour must not borrow the outline of one of the seven.
  for (const char* other : {"Pink", "Gold", "Silver", "Brown", "Lime", "Navy"}) {
    for (const std::string& colour : kNamedColours) {
      EXPECT_NE(art::StyleForTag(other).shape, art::StyleForTag(colour).shape) << other;
    }
  }
}

TEST(MarkerArt, RowAndColumnMarkersPointAlongTheirLines) {
  Extent row = VisibleExtent(Picture("marker:row"));
  Extent column = VisibleExtent(Picture("marker:column"));
  // The box must be more than twice as long as it is thick, which a marker drawn along the wrong
  // axis cannot meet.
  EXPECT_GT(row.width, 2 * row.height);
  EXPECT_GT(column.height, 2 * column.width);
}

TEST(MarkerArt, ColourBombCoversThePieceUnderIt) {
  // The piece keeps its own sprite; the colour bomb's marker must hide its colour.
  const RgbaImage& bomb = Picture("marker:color");
  // Twelve samples down the middle column, from 20 to 108, must be fully opaque; even slight
  // transparency would let the colour below show through.
  for (int y = 20; y <= 108; y += 8) EXPECT_EQ(AlphaAt(bomb, 64, y), 255) << y;
  // The bomb has a name as a piece and one as a marker, and both must give identical pixels.
  EXPECT_EQ(Picture("piece:Color Bomb").pixels, bomb.pixels);
}

TEST(TileArt, LockAndSlimeLetThePieceShowWhileConcreteIsSolid) {
  // Only an alpha of exactly 255 counts. The division rounds down to a whole percent, so "more
  // than 90" needs at least 91 percent, while 8191 of 16384 pixels gives 49 and still passes as
  // less than 50.
  auto opaqueShare = [](const RgbaImage& image) {
    int opaque = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) opaque += image.pixels[i] == 255;
    return opaque * 100 / static_cast<int>(image.pixels.size() / 4);
  };
  EXPECT_LT(opaqueShare(Picture("tile:Lock")), 50);
  EXPECT_GT(opaqueShare(Picture("tile:Concrete")), 90);
  EXPECT_LT(opaqueShare(Picture("tile:Breakable")), 50);
}

TEST(ArtDeterminism, DrawingTwiceGivesTheSameBytes) {
  for (const std::string& name : PictureNames()) {
    // MakePicture draws afresh while Picture hands out the stored image, so two separate drawings
    // are compared.
    EXPECT_EQ(Fingerprint(MakePicture(name).pixels), Fingerprint(Picture(name).pixels)) << name;
  }
}

TEST(ArtDeterminism, BytesMatchTheRecordedPictures) {
  // Drawing uses whole numbers only, so these hold on every machine and compiler. When a recipe
  // is changed on purpose, look at the new picture and record its fingerprint here.
  struct Recorded {
    const char* name;
    std::uint64_t fingerprint;
  };
  const Recorded recorded[] = {
      {"piece:Red", 2254716592218148723ull}, {"piece:Orange", 18062695598634757102ull},
      {"piece:Teal", 344078635942560250ull}, {"piece:Pink", 6209423320445923180ull},
      {"tile:Lock", 2105332138412778510ull}, {"effect:hint", 9539118928275095101ull},
  };
  for (const Recorded& r : recorded) {
    EXPECT_EQ(Fingerprint(Picture(r.name).pixels), r.fingerprint) << r.name;
  }
}

}  // namespace
}  // namespace m3
