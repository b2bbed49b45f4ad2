#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/LevelTemplates.h"
#include "board/BoardPreset.h"
#include "board/Level.h"
#include "platform/Seconds.h"
#include "platform/Vec2.h"

namespace m3 {

// A fault in a scenario file: `what()` is the one line printed, naming the field.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScenarioStep {
  enum class Kind {
    Frames,
    Seconds,
    Swipe,
    SwipeAngle,
    Press,
    Release,
    Ok,
    Pause,
    Button,
    Advert,
    Snapshot
  };
  Kind kind = Kind::Frames;
  std::string field;  // "steps[3]", for messages
  int frames = 0;
  Seconds seconds;
  Vec2 at;           // press, release; the cell of a swipe
  Vec2 offset;       // a swipe's release, relative to the press
  std::string text;  // snapshot label, button handler, advert outcome
  std::optional<int> arg;
};

// A scenario file read and checked: see docs/scenario-format.md.
struct Scenario {
  std::string scene;  // the first scene
  std::shared_ptr<World> world;
  int levelIndex = 0;
  LevelAuthoring authored;
  FrameTime frameTime{1, 60};
  std::optional<std::vector<std::int64_t>> random;
  std::optional<std::uint64_t> seed;
  std::shared_ptr<BoardPreset> board;
  bool startMove = false;
  bool progressHolder = true;
  // The stored progress of the played level in that holder.
  struct StoredProgress {
    int totalScore = 0;
    int highScore = 0;
    int stars = 0;
  } progress;
  bool gameServices = false;
  bool sound = false;
  bool trace = false;
  std::vector<ScenarioStep> steps;
};

// Throws ScenarioError.
Scenario ReadScenarioFile(const std::filesystem::path& file);
Scenario ParseScenario(const std::string& text, const std::filesystem::path& directory);
// Keeps the steps up to and including the snapshot `label`; throws ScenarioError without one.
void StopAfterSnapshot(Scenario& scenario, const std::string& label);

}  // namespace m3
