#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace m3 {

// A picture to upload: RGBA, 8 bits a channel, rows top first, straight alpha. The pixels stay
// owned by whoever made them and must outlive the backend.
struct PictureView {
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
};

// A sound to play: 16-bit signed PCM, interleaved, owned by whoever made it.
struct SoundView {
  const std::int16_t* samples = nullptr;
  std::size_t sampleCount = 0;  // all channels together
  int sampleRate = 44100;
  int channels = 2;

  [[nodiscard]] float seconds() const {
    if (channels <= 0 || sampleRate <= 0) return 0.0f;
    return static_cast<float>(sampleCount / static_cast<std::size_t>(channels)) /
           static_cast<float>(sampleRate);
  }
};

// What the game hands the backend: its pictures and sounds by name and the interface font. The
// backend knows nothing else of the game.
struct Assets {
  std::function<PictureView(const std::string&)> picture;
  std::function<SoundView(const std::string&)> sound;
  std::vector<std::string> soundNames;  // their lengths are registered with AudioClips up front
  // A sound's length in seconds without making it; unset: the sound is made to learn it.
  std::function<float(const std::string&)> soundSeconds;
  std::vector<std::string> pictureNames;  // what a backend may prepare before it is first shown
  std::filesystem::path font;             // empty or missing: labels are not drawn
};

}  // namespace m3
