#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace m3 {

// Presentation state. Game components set these fields; a backend draws them. Nothing here
// draws by itself, so the headless backend and tests read the same state a window shows.

// The one dim every overlay lays over the game under its panel: the level's intro and end
// panels, the pause screen and the advert.
inline constexpr Color kOverlayDim{0, 0, 0, 160};

// A picture in the world at its object's position, one world unit per picture size of 1.
struct Sprite : Component {
  std::string picture;  // name in the art catalogue
  Color color;
  int sortingOrder = 0;
  Vec2 size{1.0f, 1.0f};
  // Shown only inside its camera's clip area (when the camera has one).
  bool clipped = false;
};

// Where an interface element sits: relative to its parent element (or the screen), with an
// anchor in [0, 1] on both axes, an offset and a size in reference pixels of a 1080 x 1920 canvas.
struct UiRect : Component {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{200.0f, 80.0f};
  float scale = 1.0f;
  // Read on the root of an interface tree only: trees are drawn in rising order (equal orders in
  // creation order), so an overlay built early still covers a bar whose items arrive later.
  int sortingOrder = 0;
  // Covers its parent (or the whole screen) whatever the screen's shape, as a canvas or a dim
  // does; anchor, offset and size are then not used.
  bool stretch = false;
  // A dim or a panel that takes the touches on it, so nothing drawn under it can be tapped.
  bool blocksTouches = false;
};

struct Label : Component {
  std::string text;
  Color color;
  float fontSize = 48.0f;
};

struct Image : Component {
  std::string picture;
  Color color;
  float fillAmount = 1.0f;  // horizontal fill, 0 to 1
};

struct Button : Component {
  std::string handler;     // the handler's name, e.g. "WinOK"
  std::optional<int> arg;  // the argument the handler is given, if any
  bool interactable = true;
  std::function<void()> onClick;

  // A tap: does nothing while the button is disabled.
  void Click() {
    if (interactable && onClick) onClick();
  }
};

struct Slider : Component {
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  std::function<void(float)> onValueChanged;

  void SetValue(float v) {
    value = v < minValue ? minValue : (v > maxValue ? maxValue : v);
    if (onValueChanged) onValueChanged(value);
  }
};

// The animation flags and triggers of a panel. Backends turn them into fades and slides.
struct Animator : Component {
  std::map<std::string, bool> flags;
  std::vector<std::string> triggers;  // set since the backend last looked

  void SetBool(const std::string& name, bool value) { flags[name] = value; }
  [[nodiscard]] bool GetBool(const std::string& name) const {
    auto found = flags.find(name);
    return found != flags.end() && found->second;
  }
  void SetTrigger(const std::string& name) { triggers.push_back(name); }
};

// How a panel's animation flags move it on a screen (authored beside its Animator). The last rule
// whose flag is set gives the pose the panel glides to; with none set it rests. A panel without
// one fades out while "Out" is set. The headless backend keeps no poses.
struct PanelMotion : Component {
  struct Pose {
    float alpha = 1.0f;
    Vec2 offset;  // reference pixels, y up
  };
  struct Rule {
    std::string flag;
    Pose pose;
  };
  Pose rest;
  std::vector<Rule> rules;
  float seconds = 0.4f;
  // Each time it is shown (made or set active) after the screen's first frame, it fades in
  // from transparent to its pose. Needs no Animator.
  bool fadesIn = false;
};

// A sound source. Play requests are queued for the backend, which mixes them.
struct AudioSource : Component {
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playing = false;

  struct OneShot {
    std::string clip;
    float volumeScale;
  };
  std::vector<OneShot> oneShots;  // drained by the backend
  int playRequests = 0;           // Play() calls, for the backend to notice a restart

  void Play() {
    playing = true;
    ++playRequests;
  }
  void Stop() { playing = false; }
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f) {
    oneShots.push_back({oneShotClip, volumeScale});
  }
};

// The length of each sound clip the game knows, in seconds (the backend registers them).
class AudioClips {
 public:
  static void Register(const std::string& name, float seconds) { Lengths()[name] = seconds; }
  static float Length(const std::string& name) {
    auto found = Lengths().find(name);
    return found == Lengths().end() ? 0.0f : found->second;
  }

 private:
  static std::map<std::string, float>& Lengths() {
    static std::map<std::string, float> lengths;
    return lengths;
  }
};

// The camera: its object's position is the view centre, orthographicSize the half-height in
// world units, and the viewport the part of the screen it draws to (fractions of the screen).
struct Camera : Component {
  float orthographicSize = 5.0f;
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
  } viewport;
  Color background{30, 30, 46, 255};
  // A part of the world, in world units, that sprites marked `clipped` are cut to.
  struct Area {
    Vec2 min;
    Vec2 max;
  };
  std::optional<Area> clipArea;
  // The depth coordinate of the camera's object; a flat picture does not depend on it.
  float depth = 0.0f;
};

}  // namespace m3
