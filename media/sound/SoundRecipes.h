#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "media/sound/Sounds.h"

// The recipes behind the sound catalogue.
namespace m3::synth {

// A clip's length is known without making it: the window needs every length at start, and the
// clips themselves only when they first play.
struct SoundRecipe {
  std::int64_t frames = 0;  // the length of what `make` returns
  std::function<PcmClip()> make;
};

// ClearingSounds.cpp: "clear1" ..., each well under half a second.
const std::map<std::string, SoundRecipe>& ClearingRecipes();
// MusicLoops.cpp: "music1" ..., each a seamless loop of 8 to 20 seconds.
const std::map<std::string, SoundRecipe>& MusicRecipes();

}  // namespace m3::synth
