#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Runtime.h"
#include "platform/view/Assets.h"
#include "platform/view/SourceMixer.h"

namespace m3 {

// Sound through the page's Web Audio context: 32 channels, each a buffer source through its own
// gain, summed on one bus that the desktop's master limiter ends (in an audio worklet). Browsers
// keep the context silent until the player first touches the page; the page resumes it then, and
// until that moment sounds simply are not heard.
class WebAudio : public MixerChannels {
 public:
  static constexpr int kChannels = 32;

  explicit WebAudio(std::function<SoundView(const std::string&)> sounds);
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  [[nodiscard]] bool available() const { return available_; }
  void Sync(Runtime& runtime) { mixer_.Sync(runtime); }
  // Makes the clip's buffer now rather than when it first plays.
  void Prepare(const std::string& clip) {
    if (available_) BufferOf(clip);
  }

  int Play(const std::string& clip, bool loop, float volume) override;
  void Halt(int channel) override;
  void SetVolume(int channel, float volume) override;
  [[nodiscard]] bool Holds(int channel, const std::string& clip) const override;

 private:
  // The page's number for the clip's buffer, made on first use; -1 when there is no such sound.
  int BufferOf(const std::string& clip);

  std::function<SoundView(const std::string&)> sounds_;
  std::map<std::string, int> buffers_;
  bool available_ = false;
  SourceMixer mixer_;
};

}  // namespace m3
