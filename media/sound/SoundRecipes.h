#pragma once

#include <functional>
#include <map>
#include <string>

#include "media/sound/Sounds.h"

// The recipes behind the sound catalogue.
namespace m3::synth {

using SoundRecipe = std::function<PcmClip()>;

// ClearingSounds.cpp: "clear1" ..., each well under half a second.
const std::map<std::string, SoundRecipe>& ClearingRecipes();
// MusicLoops.cpp: "music1" ..., each a seamless loop of 8 to 20 seconds.
const std::map<std::string, SoundRecipe>& MusicRecipes();

}  // namespace m3::synth
