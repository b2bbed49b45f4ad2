#pragma once

#include "app/scenes/LevelFlowObjects.h"

namespace m3 {

class AdsManagerBonus;
class Board;
struct Camera;
class CameraScalar;
class FindMatches;
class HintManager;
class PauseManager;
class SoundManager;

// Every part of the level scene that another part speaks to. Each part is built first, on its
// own; then `WireLevel` hands every part the references it needs and subscribes the listeners to
// what the board reports. Any part but the board may be missing.
struct LevelParts {
  Board& board;
  FindMatches* finder = nullptr;
  HintManager* hints = nullptr;
  Camera* camera = nullptr;
  CameraScalar* cameraFit = nullptr;
  SoundManager* sound = nullptr;
  PauseManager* pause = nullptr;
  AdsManagerBonus* bonus = nullptr;
  LevelFlowParts flow;
};

// Also adds the level's phase owner to the board's object. Call it once the whole scene is built:
// the parts' own scene-start steps then find everything in place.
void WireLevel(const LevelParts& parts);

}  // namespace m3
