/*
 * Looks a clip name up in two recipe tables, clearing sounds first and then music, and answers
 * with its samples, length or existence. MakeClip runs the matching recipe; Clip stores that
 * result in a static map, so each name is synthesised once. ClipSeconds reads the recipe's frame
 * count and synthesises nothing.
 */
#include "media/sound/Sounds.h"

#include <map>

#include "media/sound/SoundRecipes.h"

namespace m3 {
namespace {

// An unknown name: a tenth of a second of silence.
constexpr std::int64_t kUnknownFrames = PcmClip::kSampleRate / 10;

std::vector<std::string> NamesOf(const std::map<std::string, synth::SoundRecipe>& recipes) {
  std::vector<std::string> names;
  names.reserve(recipes.size());
  for (const auto& [name, recipe] : recipes) names.push_back(name);
  return names;
}

}  // namespace

PcmClip MakeClip(const std::string& name) {
  for (const auto* recipes : {&synth::ClearingRecipes(), &synth::MusicRecipes()}) {
    auto found = recipes->find(name);
    if (found != recipes->end()) return found->second.make();
  }
  return PcmClip{
      std::vector<std::int16_t>(static_cast<std::size_t>(kUnknownFrames) * PcmClip::kChannels, 0)};
}

float ClipSeconds(const std::string& name) {
  std::int64_t frames = kUnknownFrames;
  for (const auto* recipes : {&synth::ClearingRecipes(), &synth::MusicRecipes()}) {
    auto found = recipes->find(name);
    if (found != recipes->end()) frames = found->second.frames;
  }
  return static_cast<float>(frames) / static_cast<float>(PcmClip::kSampleRate);
}

// A map does not move its entries, so the returned reference stays valid while later clips are
// added. An unknown name is kept too, with its silence.
const PcmClip& Clip(const std::string& name) {
  static std::map<std::string, PcmClip> made;
  auto found = made.find(name);
  if (found != made.end()) return found->second;
  return made.emplace(name, MakeClip(name)).first->second;
}

bool HasClip(const std::string& name) {
  return synth::ClearingRecipes().contains(name) || synth::MusicRecipes().contains(name);
}

std::vector<std::string> ClearingClipNames() { return NamesOf(synth::ClearingRecipes()); }
std::vector<std::string> MusicClipNames() { return NamesOf(synth::MusicRecipes()); }

}  // namespace m3
