#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"

namespace m3 {

// Interface pieces that were laid out for one phone need a nudge on tablets, small phones and
// landscape screens. Each scaler below sets its object's local scale every frame from fixed
// screen-size bands (pixels); a screen outside every band keeps whatever scale the object has.
// The bands overlap and leave gaps on purpose, and strict and inclusive edges differ between
// scalers: each was tuned against the screens it was tried on, so they are kept as they are.
//
// The scales are flat (x, y): a depth factor has nothing to act on in a 2D scene.

class ScreenBandScaler : public Component {
 public:
  // The scale depends on the screen alone: once set, the step sleeps until the screen changes
  // or something else changes the object's scale (either wakes it).
  void Update() override {
    Apply(runtime().screen());
    Sleep();
  }

  // The scale this screen asks for, applied at once (tests call this with any size).
  virtual void Apply(ScreenSize screen) = 0;

 protected:
  void SetScale(float x, float y);
};

// The level's background picture.
class BackgroundDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

// The pause button.
class ButtonPauseDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

// One goal item of the goal bar.
class GoalPrefabDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

// The level number label.
class LevelTextDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

// The pause panel.
class PauseMenuDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

// The score bar.
class ScoreBarDimension final : public ScreenBandScaler {
 public:
  void Apply(ScreenSize screen) override;
};

}  // namespace m3
