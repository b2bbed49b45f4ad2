#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace m3 {

// A sound made by the program: 16-bit signed PCM, interleaved stereo, 44100 Hz.
struct PcmClip {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  std::vector<std::int16_t> samples;

  [[nodiscard]] float seconds() const {
    return static_cast<float>(samples.size() / kChannels) / static_cast<float>(kSampleRate);
  }
};

// Every clip by name: "clear1" ... (short clearing sounds) and "music1" ... (music loops).
// Synthesised on first use and kept for the whole run, the same samples on every run and machine.
// An unknown name gives a tenth of a second of silence. Music loops join end to start without a
// seam, so a source set to loop plays them on and on.
const PcmClip& Clip(const std::string& name);
// Synthesises the clip afresh, without keeping it (for measuring and checking the recipes).
PcmClip MakeClip(const std::string& name);
// The clip's length in seconds, as its `seconds()` gives, from its recipe without making it.
float ClipSeconds(const std::string& name);
bool HasClip(const std::string& name);
std::vector<std::string> ClearingClipNames();
std::vector<std::string> MusicClipNames();

}  // namespace m3
