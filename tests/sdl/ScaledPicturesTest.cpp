// Pictures stretched once for their size draw the very pixels that stretching each copy as it is
// drawn gives: the game's own screens at phone sizes, with the background far larger than the
// screen, pieces, obstacles and effects mid-cascade, panels and bars.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/LevelExtras.h"
#include "harness/Scenario.h"
#include "harness/ScenarioRun.h"
#include "harness/ScenarioScreenshot.h"
#include "platform/sdl/SdlBackend.h"

namespace m3 {
namespace {

const std::string kSource = MATCH3_SOURCE_DIR;

struct SceneCase {
  std::string scenario;  // from the top of the tree
  std::string label;
  bool background;  // scripted runs leave the level's background out; the game draws one
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scene a scripted run reaches, with a backend to draw it at a size, with or without the
// scaled-picture copies (and the layer, which goes with them).
struct OpenScene {
  OpenScene(const SceneCase& scene, int width, int height, bool scaledPictures) {
    Scenario scenario = ReadScenarioFile(kSource + "/" + scene.scenario);
    StopAfterSnapshot(scenario, scene.label);
    run = std::make_unique<ScenarioRun>(scenario);
    run->Play([](const auto&) {});
    Runtime& runtime = run->session().runtime();
    if (scene.background) BuildRandomBackground(runtime, 4.0f, 4.0f);
    WindowOptions window;
    window.width = width;
    window.height = height;
    window.offscreen = true;
    window.audio = false;
    window.scaledPictures = scaledPictures;
    std::string error;
    backend = OpenScenarioPicture(runtime, window, error);
    EXPECT_TRUE(backend) << error;
  }

  // What the backend shows now, as PNG bytes.
  std::string Picture() {
    const auto file = std::filesystem::temp_directory_path() /
                      ("match3-scaled-" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(backend->SavePng(file, error)) << error;
    std::string bytes = Bytes(file);
    std::filesystem::remove(file);
    return bytes;
  }

  std::unique_ptr<ScenarioRun> run;
  std::unique_ptr<SdlBackend> backend;
};

std::string Draw(const SceneCase& scene, int width, int height, bool scaledPictures) {
  OpenScene open(scene, width, height, scaledPictures);
  if (!open.backend) return {};
  // The second frame from the copies the first made and keeps the layer; the third starts from
  // the layer.
  for (int i = 0; i < 3; ++i) open.backend->Draw();
  return open.Picture();
}

TEST(ScaledPictures, DrawTheSamePixelsAsStretchingEveryCopy) {
  const SceneCase scenes[] = {
      {"docs/examples/title-to-won-level.json", "title", false},
      {"docs/examples/title-to-won-level.json", "level select", false},
      {"bench/scenes/cascade.json", "cascading", true},
      {"bench/scenes/cascade.json", "bursts fading", true},  // the bursts later
      {"docs/examples/rewarded-bonus.json", "paused", false},
  };
  const struct {
    int width, height;
  } sizes[] = {{540, 960}, {1080, 2400}, {1170, 2532}, {960, 540}};
  for (const auto& scene : scenes) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(scene.scenario + " at " + scene.label + ", " + std::to_string(size.width) +
                   " x " + std::to_string(size.height));
      const std::string stretched = Draw(scene, size.width, size.height, false);
      ASSERT_FALSE(stretched.empty());
      EXPECT_TRUE(Draw(scene, size.width, size.height, true) == stretched);
    }
  }
}

// A cascade played on frame by frame: each frame drawn over the layer kept from the frames before
// it (the background and tiles, the pieces that stayed) comes out as drawing all of it does.
std::vector<std::string> PlayedFrames(int width, int height, bool scaledPictures) {
  OpenScene open({"bench/scenes/cascade.json", "cascading", true}, width, height, scaledPictures);
  std::vector<std::string> frames;
  if (!open.backend) return frames;
  for (int i = 0; i < 24; ++i) {
    open.backend->Step();
    open.backend->Draw();
    frames.push_back(open.Picture());
  }
  return frames;
}

TEST(ScaledPictures, EveryFrameOfACascadeComesOutAsDrawnWhole) {
  for (const auto& size : {std::pair{540, 960}, std::pair{960, 540}}) {
    SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
    const auto whole = PlayedFrames(size.first, size.second, false);
    const auto layered = PlayedFrames(size.first, size.second, true);
    ASSERT_EQ(whole.size(), layered.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_TRUE(whole[i] == layered[i]) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace m3

#endif
