// Pictures stretched once for their size draw the very pixels that stretching each copy as it is
// drawn gives: the game's own screens at phone sizes, with the background far larger than the
// screen, pieces, obstacles and effects mid-cascade, panels and bars.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// The scene drawn at this size, with or without the scaled-picture copies, as PNG bytes.
std::string Draw(const SceneCase& scene, int width, int height, bool scaledPictures) {
  Scenario scenario = ReadScenarioFile(kSource + "/" + scene.scenario);
  StopAfterSnapshot(scenario, scene.label);
  ScenarioRun run(scenario);
  run.Play([](const auto&) {});
  Runtime& runtime = run.session().runtime();
  if (scene.background) BuildRandomBackground(runtime, 4.0f, 4.0f);
  WindowOptions window;
  window.width = width;
  window.height = height;
  window.offscreen = true;
  window.audio = false;
  window.scaledPictures = scaledPictures;
  std::string error;
  auto backend = OpenScenarioPicture(runtime, window, error);
  EXPECT_TRUE(backend) << error;
  if (!backend) return {};
  backend->Draw();
  backend->Draw();  // the second frame from what the first one made
  const auto file = std::filesystem::temp_directory_path() /
                    ("match3-scaled-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(backend->SavePng(file, error)) << error;
  std::string bytes = Bytes(file);
  std::filesystem::remove(file);
  return bytes;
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

}  // namespace
}  // namespace m3

#endif
