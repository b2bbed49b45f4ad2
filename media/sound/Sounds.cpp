#include "media/sound/Sounds.h"

#include <map>

#include "media/sound/SoundRecipes.h"

namespace m3 {
namespace {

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
    if (found != recipes->end()) return found->second();
  }
  return PcmClip{
      std::vector<std::int16_t>(std::size_t{PcmClip::kSampleRate / 10} * PcmClip::kChannels, 0)};
}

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
