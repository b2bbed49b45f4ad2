// What the offscreen picture shows: sprites under the camera, letterbox bars, filled images,
// labels, faded panels.
#if MATCH3_HAS_WINDOW

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/view/CameraView.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

// Checks the drawn picture pixel by pixel. Snap draws the scene, saves it as a PNG and loads it
// back as RGBA bytes, which At then reads; a test must call Snap again after a change, or it looks
// at the old picture. PixelOf turns a world position into a pixel through the main camera, and
// PictureColour works out the colour a test picture has from its name. Interface sizes are given
// in units of a 1080 by 1920 screen, so they come out halved on the 540 by 960 picture.
struct Rgba {
  int r, g, b, a;
};

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = MakeOffscreenRig(540, 960);
    ASSERT_TRUE(rig.backend);
    RegisterGridScene(*rig.runtime, 7, 9, 8.0f);
    rig.runtime->StartFirstScene("Grid");
    // ctest runs tests side by side: one file per process and test.
    file = std::filesystem::temp_directory_path() /
           ("match3-drawing-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  void TearDown() override {
    if (picture != nullptr) SDL_FreeSurface(picture);
    std::filesystem::remove(file);
  }

  // A failed ASSERT in here leaves Snap but not the test that called it, which runs on.
  void Snap() {
    rig.backend->Draw();
    std::string error;
    ASSERT_TRUE(rig.backend->SavePng(file, error)) << error;
    if (picture != nullptr) SDL_FreeSurface(picture);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded file may have another pixel layout; RGBA32 puts the bytes in the order r, g, b, a
    // on either byte order, as At reads them.
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  Rgba At(Vec2 pixel) const {
    // Rows are pitch bytes apart, which can be more than width * 4. Pixel (5, 5) starts at 5 *
    // pitch + 20. There is no range check, so the pixel must be inside the picture.
    const auto* p = static_cast<const Uint8*>(picture->pixels) +
                    static_cast<std::ptrdiff_t>(pixel.y) * picture->pitch +
                    static_cast<std::ptrdiff_t>(pixel.x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The view is built afresh on each call, so it follows a viewport changed during the test.
  Vec2 PixelOf(Vec2 world) const {
    return CameraView(*MainCamera(*rig.runtime), rig.runtime->screen()).ToPixel(world);
  }
  Camera& MainCam() { return *rig.runtime->FindByName("Main Camera")->Get<Camera>(); }

  OffscreenRig rig;
  std::filesystem::path file;
  SDL_Surface* picture = nullptr;
};

// The test pictures are solid: red channel h, green 255 - h, blue 128.
Rgba PictureColour(const std::string& name) {
  // Keeps the low byte of the hash, 0 to 255: a byte of 200 gives the colour {200, 55, 128}. Two
  // names can share a colour, which would make a test unable to tell them apart.
  const auto h = static_cast<int>(std::hash<std::string>{}(name)&0xffu);
  return {h, 255 - h, 128, 255};
}

// Allows each channel to be off by 2 for rounding; alpha is not compared.
void ExpectColour(Rgba got, Rgba want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 2) << what;
  EXPECT_NEAR(got.g, want.g, 2) << what;
  EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST_F(Drawing, EverySpriteIsDrawnAtItsCellAndTheBackgroundBetween) {
  Snap();
  EXPECT_EQ(picture->w, 540);
  EXPECT_EQ(picture->h, 960);
  for (int c = 0; c < 7; ++c) {
    for (int r = 0; r < 9; ++r) {
      // Pictures repeat along the diagonals: cell 3,4 has (3 + 4) % 3 = 1 and so shows "piece:1",
      // which later tests rely on.
      ExpectColour(At(PixelOf({static_cast<float>(c), static_cast<float>(r)})),
                   PictureColour("piece:" + std::to_string((c + r) % 3)),
                   "cell " + std::to_string(c) + "," + std::to_string(r));
    }
  }
  const Color bg = MainCam().background;
  ExpectColour(At({5.0f, 5.0f}), {bg.r, bg.g, bg.b, 255}, "camera background");
}

TEST_F(Drawing, HigherSortingOrderIsDrawnOverAndAlphaBlends) {
  // Both new sprites sit exactly on cell 3,4, so the pixel there shows which of the three was
  // drawn last.
  Object& over = rig.runtime->CreateEmpty("over", {3.0f, 4.0f});
  auto& sprite = over.Add<Sprite>();
  sprite.picture = "over";
  sprite.sortingOrder = 5;
  Object& under = rig.runtime->CreateEmpty("under", {3.0f, 4.0f});
  auto& low = under.Add<Sprite>();
  low.picture = "under";
  low.sortingOrder = -5;
  Snap();
  ExpectColour(At(PixelOf({3.0f, 4.0f})), PictureColour("over"), "opaque on top");

  // With the top sprite invisible the grid's piece must show, not "under", which is drawn below
  // it.
  sprite.color.a = 0;
  Snap();
  ExpectColour(At(PixelOf({3.0f, 4.0f})), PictureColour("piece:1"), "transparent on top");
}

TEST_F(Drawing, ALetterboxedViewportLeavesBlackBars) {
  // A quarter of 960 is 240, so the view covers rows 240 to 720; rows 100 and 900 fall in the
  // bars.
  MainCam().viewport = {0.0f, 0.25f, 1.0f, 0.5f};
  Snap();
  const Rgba bar = At({270.0f, 100.0f});
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);
  const Rgba bottom = At({270.0f, 900.0f});
  EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0);
  ExpectColour(At(PixelOf({3.0f, 4.0f})), PictureColour("piece:1"), "inside the viewport");
}

TEST_F(Drawing, ImagesFillFromTheLeftAndFadeWithTheirPanel) {
  Object& panel = rig.runtime->CreateEmpty("panel");
  panel.Add<UiRect>().size = {1080.0f, 1920.0f};
  auto& animator = panel.Add<Animator>();
  Object& bar = rig.runtime->CreateEmpty("bar", {}, &panel);
  auto& rect = bar.Add<UiRect>();
  // The bar spans x from 70 to 470 and is filled up to 270, so x = 170 is in the filled half and x
  // = 370 in the empty one.
  rect.size = {800.0f, 200.0f};  // 400 x 100 pixels in the middle of the screen
  auto& image = bar.Add<Image>();
  image.color = {0, 0, 255, 255};
  image.fillAmount = 0.5f;
  rig.backend->Step();
  Snap();
  const Rgba filled = At({170.0f, 480.0f});
  const Rgba empty = At({370.0f, 480.0f});
  EXPECT_EQ(filled.b, 255);
  EXPECT_EQ(filled.r, 0);
  // Nothing of the bar is drawn here, so what lies behind it shows.
  EXPECT_NE(empty.b, 255);

  animator.SetBool("Out", true);
  // Gives the panel's animation time to fade; the bar has no animator of its own and must take the
  // fade from its parent.
  for (int i = 0; i < 30; ++i) rig.backend->Step();
  Snap();
  EXPECT_NE(At({170.0f, 480.0f}).b, 255);
}

TEST_F(Drawing, AButtonUnderTheFingerIsDrawnPushedInUntilTheFingerSlidesOff) {
  Object& o = rig.runtime->CreateEmpty("button");
  // On screen this is 200 by 100 pixels around the centre, so the point (20, 20) used below is
  // well outside it.
  o.Add<UiRect>().size = {400.0f, 200.0f};
  o.Add<Image>().color = {0, 0, 255, 255};
  o.Add<Button>();
  rig.backend->Step();
  const Vec2 centre{270.0f, 480.0f};
  Snap();
  EXPECT_EQ(At(centre).b, 255);

  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, centre));
  Snap();
  EXPECT_LT(At(centre).b, 200) << "held";

  SDL_Event away{};
  away.type = SDL_MOUSEMOTION;
  away.motion.x = 20;
  away.motion.y = 20;
  Push(*rig.backend, away);
  Snap();
  EXPECT_EQ(At(centre).b, 255) << "slid off: lifting there taps nothing";

  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, {20.0f, 20.0f}));
  Snap();
  EXPECT_EQ(At(centre).b, 255);
}

TEST_F(Drawing, LabelsAreWrittenInTheFontBesideTheProgram) {
  Assets assets = TestAssets();
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  const std::filesystem::path font = std::filesystem::path(base) / "DejaVuSans.ttf";
  // SDL allocated the string and it is released with SDL_free; the path above has already copied
  // it.
  SDL_free(base);
  ASSERT_TRUE(std::filesystem::exists(font)) << "the build copies the font beside the tests";

  // The old backend is closed before another is opened on the same runtime.
  rig.backend.reset();
  rig.runtime->log().Clear();  // the first backend had no font and said so
  WindowOptions options;
  options.offscreen = true;
  options.audio = false;
  assets.font = font;
  std::string error;
  rig.backend = SdlBackend::Open(*rig.runtime, options, assets, error);
  ASSERT_TRUE(rig.backend) << error;
  Object& text = rig.runtime->CreateEmpty("caption");
  auto& rect = text.Add<UiRect>();
  // Anchor 0.9 counts from the bottom, which puts the centre 96 pixels from the top. The box of
  // 500 by 100 pixels then covers x 20 to 520 and y 46 to 146, the range counted below.
  rect.anchor = {0.5f, 0.9f};
  rect.size = {1000.0f, 200.0f};
  auto& label = text.Add<Label>();
  label.color = {255, 255, 0, 255};
  label.fontSize = 120.0f;
  Snap();
  // Count yellow pixels in the label's box: the caption is empty, then written.
  const auto yellow = [this] {
    int count = 0;
    for (int y = 46; y < 146; ++y) {
      for (int x = 20; x < 520; ++x) {
        const Rgba p = At({static_cast<float>(x), static_cast<float>(y)});
        // The limits leave room for softened letter edges that are not pure yellow.
        count += p.r > 200 && p.g > 200 && p.b < 60 ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_EQ(yellow(), 0);
  label.text = "Level 12";
  Snap();
  // The box holds 50000 pixels, so one in a hundred is enough to show that text was written.
  EXPECT_GT(yellow(), 500);
  // The log was cleared before the second backend opened, so a complaint about the font would be
  // found here.
  EXPECT_EQ(rig.runtime->log().lines().size(), 0u);
}

}  // namespace
}  // namespace m3::testing

#endif
