#pragma once

#include <memory>
#include <string>

#include "app/scenes/LevelScene.h"
#include "platform/Runtime.h"

namespace m3 {

class Board;

// A headless level scene ready to play: the runtime, the scene registered and started. Used by
// the scenario runner, the tests and the soak.
struct SessionOptions {
  LevelSceneConfig scene;
  FrameTime frameTime{1, 60};
  std::unique_ptr<Random> random;  // none: any draw is an error
  // "move": pieces on their cells and the board in `move`; otherwise as after scene start.
  bool startMove = false;
  std::string firstScene = kLevelSceneName;
};

class LevelSession {
 public:
  explicit LevelSession(SessionOptions options);

  [[nodiscard]] Runtime& runtime() { return *runtime_; }
  // The level scene's board, or nullptr outside the level scene. Looked up each time, as the rest
  // of the harness reads the scene: from outside it, whichever scene is up.
  [[nodiscard]] Board* board() const;

  void Step(int frames = 1) { runtime_->Steps(frames); }
  // Queues a click on the level-info panel's OK, which starts the level's first clearing pass;
  // false when the scene has no such button.
  bool QueueOk();

 private:
  void StartInMove();

  std::unique_ptr<Runtime> runtime_;
};

}  // namespace m3
