#include "screen/InterfaceScalers.h"

#include "platform/Object.h"

namespace m3 {
namespace {

bool Between(int value, int low, int high) { return low <= value && value <= high; }

// A tall phone or tablet whose width lies in the tablet band.
bool TallTablet(ScreenSize s) { return s.height >= 2000 && Between(s.width, 1500, 2000); }
// A small portrait phone.
bool SmallPortrait(ScreenSize s) { return s.height <= 2000 && s.width <= 1000; }
// A wide landscape screen.
bool WideLandscape(ScreenSize s) { return Between(s.height, 1000, 1500) && s.width >= 2000; }
// Strictly above and strictly below the reference phone: a 2000-pixel edge matches neither.
bool StrictlyLarge(ScreenSize s) { return s.height > 2000 && s.width > 1000; }
bool StrictlySmall(ScreenSize s) { return s.height < 2000 && s.width < 1000; }

}  // namespace

void ScreenBandScaler::SetScale(float x, float y) { object().SetLocalScale({x, y}); }

void BackgroundDimension::Apply(ScreenSize screen) {
  if (StrictlyLarge(screen)) {
    SetScale(1.3f, 1.3f);
  } else if (StrictlySmall(screen)) {
    SetScale(1.15f, 1.2f);
  }
}

void ButtonPauseDimension::Apply(ScreenSize screen) {
  if (TallTablet(screen)) SetScale(1.0f, 1.0f);
  if (SmallPortrait(screen) || WideLandscape(screen)) SetScale(1.0f, 1.0f);
}

void GoalPrefabDimension::Apply(ScreenSize screen) {
  if (StrictlyLarge(screen) || StrictlySmall(screen)) SetScale(1.0f, 1.0f);
}

void LevelTextDimension::Apply(ScreenSize screen) {
  if (TallTablet(screen)) SetScale(0.9f, 1.0f);
  if (SmallPortrait(screen)) {
    SetScale(1.0f, 1.0f);
  } else if (WideLandscape(screen)) {
    SetScale(0.9f, 0.9f);
  }
}

void PauseMenuDimension::Apply(ScreenSize screen) {
  if (TallTablet(screen)) {
    SetScale(1.1f, 1.0f);
  } else if (WideLandscape(screen)) {
    SetScale(1.0f, 1.0f);
  }
}

void ScoreBarDimension::Apply(ScreenSize screen) {
  if (TallTablet(screen)) {
    SetScale(1.2f, 1.0f);
  } else if (WideLandscape(screen)) {
    SetScale(0.9f, 0.9f);
  }
}

}  // namespace m3
