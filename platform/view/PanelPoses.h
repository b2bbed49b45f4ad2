#pragma once

#include <cstdint>
#include <map>

#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {

// Where each animated panel stands right now: it glides between the poses its animation flags
// ask for (PanelMotion) and pulses briefly on each trigger. Advanced once per simulation step, so
// an offscreen picture after N frames is the same on every run.
class PanelPoses {
 public:
  struct Current {
    float alpha = 1.0f;
    Vec2 offset;
    float scale = 1.0f;
    // On its way to a pose too faint to be seen: it no longer takes touches, even while it
    // still shows.
    bool leaving = false;
  };

  void Advance(Runtime& runtime, float seconds);
  // The pose of this object's own panel; an object with neither an Animator nor a PanelMotion
  // stands still.
  [[nodiscard]] Current Of(const Object& object) const;

 private:
  struct State {
    PanelMotion::Pose from;
    PanelMotion::Pose to;
    float elapsed = 0.0f;
    float seconds = 0.4f;
    float pulse = -1.0f;  // seconds since the last trigger; negative when none is running
    std::uint32_t generation = 0;
    bool seen = false;
    bool shown = false;
  };
  [[nodiscard]] static PanelMotion::Pose Target(const Animator* animator,
                                                const PanelMotion* motion);
  [[nodiscard]] static Current Blend(const State& state);

  std::map<std::uint32_t, State> states_;  // by object slot
  bool started_ = false;                   // what stands on the first frame stands in its pose
};

}  // namespace m3
