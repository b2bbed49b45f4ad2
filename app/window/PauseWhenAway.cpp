#include "app/window/PauseWhenAway.h"

#include "menus/PauseManager.h"

namespace m3 {

void PauseWhenAway::OnApplicationPause(bool paused) {
  if (!paused) return;  // coming back leaves the pause screen up until the player resumes
  PauseManager* p = pause.get();
  if (p != nullptr && !p->paused) p->PauseGame();
}

void PauseLevelsWhenAway(Runtime& runtime) {
  // Looked up: the session runs every scene's loading but builds none of them, so it reads what
  // the scene it is told of holds.
  runtime.OnSceneLoaded([&runtime](const std::string&) {
    PauseManager* pause = runtime.Find<PauseManager>();
    if (pause == nullptr || runtime.Find<PauseWhenAway>() != nullptr) return;
    runtime.CreateEmpty("Pause When Away").Add<PauseWhenAway>().pause = pause->RefTo(pause);
  });
}

}  // namespace m3
