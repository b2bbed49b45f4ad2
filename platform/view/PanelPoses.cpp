/*
 * Keeps one glide per object slot, between the pose a panel came from and the pose its flags ask
 * for now. Advance picks new targets, moves the clocks, consumes triggers and drops slots whose
 * objects are gone. Of changes nothing: it blends the stored state into the pose to show.
 */
#include "platform/view/PanelPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace m3 {
namespace {

constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseGrowth = 0.15f;
constexpr float kLeavingAlpha = 0.05f;

// Starts and ends with zero speed: 0.25 gives about 0.16, 0.5 gives 0.5, 1 gives 1.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

PanelMotion::Pose PanelPoses::Target(const Animator* animator, const PanelMotion* motion) {
  if (motion == nullptr) {
    PanelMotion::Pose pose;
    if (animator != nullptr && animator->GetBool("Out")) pose.alpha = 0.0f;
    return pose;
  }
  PanelMotion::Pose pose = motion->rest;
  // Later rules override earlier ones: with two flags set, the last match in the list gives the
  // pose.
  for (const auto& rule : motion->rules) {
    if (animator != nullptr && animator->GetBool(rule.flag)) pose = rule.pose;
  }
  return pose;
}

void PanelPoses::Advance(Runtime& runtime, float seconds) {
  std::set<std::uint32_t> live;
  for (const auto& o : runtime.objects()) {
    auto* animator = o->Get<Animator>();
    const auto* motion = o->Get<PanelMotion>();
    if ((animator == nullptr && motion == nullptr) || o->destroyPending()) continue;
    const auto handle = o->handle();
    live.insert(handle.index);
    State& state = states_[handle.index];
    const PanelMotion::Pose target = Target(animator, motion);
    const bool shown = o->activeInHierarchy();
    const bool fadesIn = motion != nullptr && motion->fadesIn && started_ && shown;
    // A slot index can pass to a new object; a different generation shows that the stored glide
    // was a former object's.
    if (!state.seen || state.generation != handle.generation) {
      // A panel stands in its pose from the start; only later changes of its flags animate.
      state = State{target, target, 0.0f, 0.4f, -1.0f, handle.generation, true, shown};
      if (fadesIn) state.from.alpha = 0.0f;
    } else if (fadesIn && !state.shown) {
      // Shown again after being hidden: it fades in at the target's offset, so it does not slide
      // as well.
      state.from = {0.0f, target.offset};
      state.to = target;
      state.elapsed = 0.0f;
    } else if (target.alpha != state.to.alpha || !(target.offset == state.to.offset)) {
      // Blend must run before the target is replaced. Starting from the pose on show keeps a panel
      // from jumping when its flags change in mid-glide.
      const Current now = Blend(state);
      state.from = {now.alpha, now.offset};
      state.to = target;
      state.elapsed = 0.0f;
    }
    state.shown = shown;
    state.seconds = motion != nullptr ? motion->seconds : 0.4f;
    state.elapsed += seconds;
    if (animator != nullptr && !animator->triggers.empty()) {
      // Clearing the triggers makes each one count once; a new one restarts a pulse still running.
      animator->triggers.clear();
      state.pulse = 0.0f;
    }
    if (state.pulse >= 0.0f) {
      state.pulse += seconds;
      if (state.pulse > kPulseSeconds) state.pulse = -1.0f;
    }
  }
  std::erase_if(states_, [&live](const auto& entry) { return !live.contains(entry.first); });
  started_ = true;
}

PanelPoses::Current PanelPoses::Blend(const State& state) {
  const float t =
      state.seconds <= 0.0f ? 1.0f : std::clamp(state.elapsed / state.seconds, 0.0f, 1.0f);
  const float k = Ease(t);
  Current c;
  c.leaving = state.to.alpha < kLeavingAlpha;
  c.alpha = state.from.alpha + (state.to.alpha - state.from.alpha) * k;
  c.offset = state.from.offset + (state.to.offset - state.from.offset) * k;
  if (state.pulse >= 0.0f) {
    // Half a sine wave: the scale is 1 at the start, 1.15 after 0.15 s and 1 again at 0.3 s.
    c.scale =
        1.0f + kPulseGrowth * std::sin(std::numbers::pi_v<float> * state.pulse / kPulseSeconds);
  }
  return c;
}

PanelPoses::Current PanelPoses::Of(const Object& object) const {
  auto found = states_.find(object.handle().index);
  if (found == states_.end() || found->second.generation != object.handle().generation) {
    return {};
  }
  return Blend(found->second);
}

}  // namespace m3
