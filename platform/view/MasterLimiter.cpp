#include "platform/view/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace m3 {

// The gain for each frame is the smallest the frame or any of the look-ahead frames after it
// needs, let back up with the release; the gain applied is that held gain averaged over the
// look-ahead. Every held gain in that average was taken over a window holding the frame being
// let out, so none exceeds what the frame needs, and neither does their mean: the ceiling
// holds with no clamp.
MasterLimiter::MasterLimiter(Settings settings)
    : settings_(settings),
      release_(1.0f - std::exp(-1.0f / static_cast<float>(std::max(1, settings.releaseFrames)))),
      delayed_(static_cast<std::size_t>(std::max(1, settings.lookAheadFrames)) * 2, 0.0f),
      wanted_(static_cast<std::size_t>(std::max(1, settings.lookAheadFrames)) + 1, 1.0f),
      held_(static_cast<std::size_t>(std::max(1, settings.lookAheadFrames)), 1.0f),
      heldSum_(static_cast<double>(held_.size())) {
  settings_.lookAheadFrames = static_cast<int>(held_.size());
}

float MasterLimiter::WindowMinimum() const {
  return *std::min_element(wanted_.begin(), wanted_.end());
}

void MasterLimiter::Process(const float* mix, std::int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const float left = mix[2 * i];
    const float right = mix[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    wanted_[wantedAt_] = peak > settings_.ceiling ? settings_.ceiling / peak : 1.0f;
    wantedAt_ = (wantedAt_ + 1) % wanted_.size();
    gain_ = std::min(WindowMinimum(), gain_ + (1.0f - gain_) * release_);
    heldSum_ += static_cast<double>(gain_) - static_cast<double>(held_[heldAt_]);
    held_[heldAt_] = gain_;
    heldAt_ = (heldAt_ + 1) % held_.size();
    const auto applied = static_cast<float>(heldSum_ / static_cast<double>(held_.size()));

    // The frame that leaves the look-ahead now is the one every held gain above has seen.
    float& delayedLeft = delayed_[2 * delayedAt_];
    float& delayedRight = delayed_[2 * delayedAt_ + 1];
    out[2 * i] = static_cast<std::int16_t>(std::lround(delayedLeft * applied));
    out[2 * i + 1] = static_cast<std::int16_t>(std::lround(delayedRight * applied));
    delayedLeft = left;
    delayedRight = right;
    delayedAt_ = (delayedAt_ + 1) % (delayed_.size() / 2);
  }
}

}  // namespace m3
