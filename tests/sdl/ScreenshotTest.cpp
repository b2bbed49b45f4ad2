// The offscreen picture of a starter level: the size asked for, the whole board inside it, and
// the same bytes for the same seed.
#if MATCH3_HAS_WINDOW

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/window/GameSession.h"
#include "board/Board.h"
#include "platform/view/CameraView.h"
#include "platform/view/UiLayout.h"

namespace m3 {
namespace {

// Shoot notes each file it was asked for, and TearDown deletes them after the test, whether or not
// its checks passed.
class Screenshot : public ::testing::Test {
 protected:
  // The process id keeps tests that run side by side apart. Within one process the same name gives
  // the same path, so a test can call this again to find a picture it took earlier.
  std::filesystem::path File(const std::string& name) const {
    return std::filesystem::temp_directory_path() /
           ("match3-shot-" + std::to_string(::getpid()) + "-" + name + ".png");
  }
  void TearDown() override {
    // Removing a file that was never written is no error, so a failed shot can stay in the list.
    for (const auto& f : written) std::filesystem::remove(f);
  }

  // Runs the command's own path: options as `match3 --screenshot FILE --frames N --size WxH`.
  GameSession Shoot(const std::filesystem::path& file, int width, int height, std::uint64_t seed) {
    GameOptions options;
    options.screenshot = file.string();
    options.frames = 120;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.level = 1;
    GameSession session;
    std::string error;
    EXPECT_TRUE(OpenGameSession(options, session, error)) << error;
    // EXPECT does not stop the function, so a session that failed to open still reaches this line
    // and is returned without a backend. Callers that go on to use the session must check for
    // that.
    if (session.backend) {
      EXPECT_TRUE(WriteScreenshot(session, options, error)) << error;
    }
    written.push_back(file);
    return session;
  }

  // A file that cannot be opened reads as an empty string, and two of those would compare equal.
  // Check for empty before comparing.
  static std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<std::filesystem::path> written;
};

struct Size {
  int width;
  int height;
};

class ScreenshotSize : public Screenshot, public ::testing::WithParamInterface<Size> {};

TEST_P(ScreenshotSize, HasTheSizeAskedForAndShowsEveryBoardCell) {
  const Size size = GetParam();
  const auto file = File(std::to_string(size.width) + "x" + std::to_string(size.height));
  GameSession session = Shoot(file, size.width, size.height, 7);
  ASSERT_TRUE(session.backend);

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // A fixed RGBA32 layout lets the pixel check below read red, green and blue as bytes 0, 1 and 2,
  // whatever format the PNG loaded as.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, size.width);
  EXPECT_EQ(picture->h, size.height);

  const Board* board = session.runtime->Find<Board>();
  ASSERT_NE(board, nullptr);
  ASSERT_GT(board->width, 0);
  const Camera* camera = MainCamera(*session.runtime);
  ASSERT_NE(camera, nullptr);
  // A landscape window shows the game in its portrait frame, between bars.
  const PortraitFrame frame = session.backend->frame();
  // View and layout take the frame's size and not the window's, so their pixels count from the
  // frame's corner.
  const CameraView view(*camera, frame.size());
  const Color bg = camera->background;
  const PanelPoses poses;
  const UiLayout layout(*session.runtime, frame.size(), poses);
  const float barBottom = layout.Find(*session.runtime->FindByName("Top Bar"))->rect.height;
  // Cells are centred on whole coordinates, so the top row's upper edge is at height - 0.5. The
  // bar's height serves as its lower edge, which relies on the bar starting at the top of the
  // frame.
  const float top = view.ToPixel({0.0f, static_cast<float>(board->height) - 0.5f}).y;
  EXPECT_GE(top, barBottom) << "the top row lies under the bar";
  for (int c = 0; c < board->width; ++c) {
    for (int r = 0; r < board->height; ++r) {
      const std::string cell = std::to_string(c) + "," + std::to_string(r);
      // The cell's whole square is inside the picture...
      const Vec2 low = view.ToPixel({static_cast<float>(c) - 0.5f, static_cast<float>(r) - 0.5f});
      // The upper corner has the smaller pixel y, so high is tested against 0 and low against the
      // frame's height.
      const Vec2 high = view.ToPixel({static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f});
      EXPECT_GE(low.x, 0.0f) << cell;
      EXPECT_LE(high.x, static_cast<float>(frame.width)) << cell;
      EXPECT_GE(high.y, 0.0f) << cell;
      EXPECT_LE(low.y, static_cast<float>(frame.height)) << cell;
      // Blank cells must still fit in the picture, so they are skipped only after the bounds
      // checks.
      if (board->blankSpaces(c, r)) continue;
      // ...and something is drawn on it.
      const Vec2 centre = view.ToPixel({static_cast<float>(c), static_cast<float>(r)}) +
                          Vec2{static_cast<float>(frame.x), static_cast<float>(frame.y)};
      // The picture covers the whole window, hence the frame's corner added to the centre: 328
      // pixels at 960 x 540. Rows are pitch bytes apart, which may exceed width * 4, and the
      // centre is cut to whole pixels before it is multiplied.
      const auto* p = static_cast<const Uint8*>(picture->pixels) +
                      static_cast<std::ptrdiff_t>(centre.y) * picture->pitch +
                      static_cast<std::ptrdiff_t>(centre.x) * 4;
      EXPECT_FALSE(p[0] == bg.r && p[1] == bg.g && p[2] == bg.b) << cell;
    }
  }
  SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenshotSize,
                         ::testing::Values(Size{540, 960}, Size{1080, 2400}, Size{720, 960},
                                           Size{900, 2100}, Size{960, 540}, Size{1066, 600}),
                         [](const auto& size) {
                           // The sizes become the test names, such as 540x960, and GoogleTest
                           // accepts only letters, digits and underscores there.
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

// All three runs share one process, so state left behind by the first would show up as a
// difference in the second.
TEST_F(Screenshot, TheSameSeedGivesTheSameBytes) {
  Shoot(File("first"), 540, 960, 11);
  Shoot(File("second"), 540, 960, 11);
  Shoot(File("other"), 540, 960, 12);
  const std::string first = Bytes(File("first"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == Bytes(File("second")));
  // The seed deals the pieces: another seed, another picture.
  EXPECT_FALSE(first == Bytes(File("other")));
}

}  // namespace
}  // namespace m3

#endif
