/*
 * Answers every clip name with one shared silent clip and gives empty lists of clip names.
 */
#include "app/sound/Sounds.h"

namespace m3 {

const PcmClip& Clip(const std::string& /*name*/) {
  static const PcmClip silence{std::vector<std::int16_t>(PcmClip::kSampleRate / 10 * 2, 0)};
  return silence;
}

std::vector<std::string> ClearingClipNames() { return {}; }
std::vector<std::string> MusicClipNames() { return {}; }

}  // namespace m3
