#pragma once

namespace m3 {

class AdsManagerBonus;
class Board;
class PauseManager;
class Runtime;
class SoundManager;

// What the level's board reports, wired to those who listen: the goals, the score, the sound,
// the counter and the level's phase owner (added to the board's object), once every part of the
// level scene has been built. The sound and the pause menu may be missing.
struct LevelParts {
  Board& board;
  SoundManager* sound = nullptr;
  PauseManager* pause = nullptr;
  AdsManagerBonus* bonus = nullptr;
};
void WireLevel(Runtime& runtime, const LevelParts& parts);

}  // namespace m3
