/*
 * Builds a headless runtime, registers the scenes and starts the first one, then steps it on
 * request. QueueOk only queues its click, so the caller has to Step afterwards.
 */
#include "harness/LevelSession.h"

#include "board/Board.h"
#include "board/Dot.h"
#include "harness/ScenarioScenes.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"

namespace m3 {

LevelSession::LevelSession(SessionOptions options) {
  HeadlessOptions headless;
  headless.frameTime = options.frameTime;
  headless.seed.reset();
  runtime_ = MakeHeadlessRuntime(headless);
  runtime_->SetFrameTime(options.frameTime);
  // The frame time, the random source and the scenes must be in place before StartFirstScene,
  // whose start-up may already use them. Without a given source, NoRandom is installed.
  runtime_->SetRandom(options.random ? std::move(options.random) : std::make_unique<NoRandom>());
  RegisterScenarioScenes(*runtime_, options.scene);
  runtime_->StartFirstScene(options.firstScene);
  if (options.startMove) StartInMove();
}

Board* LevelSession::board() const {
  Object* found = runtime_->FindWithTag(Tag("Board"));
  return found != nullptr ? found->Get<Board>() : nullptr;
}

bool LevelSession::QueueOk() {
  for (Button* button : runtime_->FindAll<Button>()) {
    if (button->handler != "OK") continue;
    // The raw button pointer is held until the action runs, so the button must still exist then.
    runtime_->QueueAction([button] { button->Click(); });
    return true;
  }
  return false;
}

void LevelSession::StartInMove() {
  Board* b = board();
  if (b == nullptr) return;
  for (int column = 0; column < b->width; ++column) {
    for (int row = 0; row < b->height; ++row) {
      if (Dot* piece = b->PieceAt(column, row)) {
        piece->object().SetPosition({static_cast<float>(column), static_cast<float>(row)});
      }
    }
  }
  b->currentState = GameState::move;
}

}  // namespace m3
