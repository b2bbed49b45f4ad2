#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/scenes/LevelTemplates.h"
#include "board/PlayModel.h"

namespace m3 {

class LevelSession;

// The level scene of `session` as a PlayModel, to be played on from here: every piece (its
// cell, place, marks, bombs and swipe state), the obstacles, the board's state and counters,
// the hints, the counter, the goals and the score. `introHandOver` is the frame in which the
// intro's start routine will still hand the board over, when it has not yet. Taken in the frame
// of a hand-back, the hand-back's last look for lines is still due and its routine's last wait
// still running (`justHandedBack`). Nothing when the scene has other routines under way.
struct ModelOfSceneResult {
  std::optional<PlayModel> model;
  std::string error;
};
// The values the level scene of `session` plays with: its frame time, delays, scores, sounds.
PlaySettings SceneSettings(LevelSession& session, const LevelAuthoring& authored);
// The authored obstacle tags and hit points and the hints' starting count, for StartLevel.
PlayModel::Authored ModelAuthoring(const LevelAuthoring& authored);

ModelOfSceneResult ModelOfScene(LevelSession& session, const LevelAuthoring& authored,
                                std::optional<std::int64_t> introHandOver = std::nullopt,
                                bool justHandedBack = false);

}  // namespace m3
