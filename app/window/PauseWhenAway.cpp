#include "app/window/PauseWhenAway.h"

#include "menus/PauseManager.h"

namespace m3 {

void PauseWhenAway::OnApplicationPause(bool paused) {
  if (!paused) return;  // coming back leaves the pause screen up until the player resumes
  PauseManager* pause = runtime().Find<PauseManager>();
  if (pause != nullptr && !pause->paused) pause->PauseGame();
}

void PauseLevelsWhenAway(Runtime& runtime) {
  runtime.OnSceneLoaded([&runtime](const std::string&) {
    if (runtime.Find<PauseManager>() == nullptr || runtime.Find<PauseWhenAway>() != nullptr) return;
    runtime.CreateEmpty("Pause When Away").Add<PauseWhenAway>();
  });
}

}  // namespace m3
