#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Runtime.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/PanelPoses.h"

namespace m3 {

struct Sprite;

// A rectangle of whole screen pixels.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What a frame shows, told as drawing calls in the order they are drawn: a backend paints them,
// a fingerprint tells whether anything differs from the frame drawn last. No call depends on a
// backend; sizes of pictures and texts are the painter's business.
class ScenePainter {
 public:
  virtual ~ScenePainter() = default;
  // The whole screen black: outside every viewport stay black bars.
  virtual void Clear() = 0;
  // A camera's viewport filled with its background; its sprites follow, clipped to it.
  virtual void BeginCamera(const PixelBox& viewport, Color background) = 0;
  // After the cameras: the interface over the whole screen, unclipped.
  virtual void BeginInterface() = 0;
  virtual void Sprite(const std::string& picture, const PixelBox& rect, bool flipX, bool flipY,
                      Color color) = 0;
  // The left `fill` share of the picture, shown over `rect`'s left share, as a bar fills.
  virtual void Image(const std::string& picture, float fill, const PixelRect& rect, Color color,
                     float alpha) = 0;
  virtual void Fill(const PixelRect& rect, Color color, float alpha) = 0;
  // Text rendered at `pixelSize`, wrapped at `wrapWidth`, centred in `box` (shrunk to fit).
  virtual void Label(const std::string& text, int pixelSize, int wrapWidth, const PixelRect& box,
                     Color color, float alpha) = 0;
};

// Walks what the components hold: every shown camera's sprites into its viewport, then the
// interface over the whole screen. It reads presentation state only and changes nothing.
// `pressed`: the button under a finger now, drawn pushed in.
class SceneWalk {
 public:
  void Walk(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
            const Object* pressed, ScenePainter& painter);

 private:
  void WalkCamera(const Runtime& runtime, const Camera& camera, ScreenSize screen,
                  ScenePainter& painter);

  std::vector<const Sprite*> sprites_;  // kept between frames, so a frame allocates nothing here
};

// Sums up a frame's drawing calls: two frames with the same fingerprint look the same.
class FrameFingerprint : public ScenePainter {
 public:
  [[nodiscard]] std::uint64_t value() const { return hash_; }

  void Clear() override;
  void BeginCamera(const PixelBox& viewport, Color background) override;
  void BeginInterface() override;
  void Sprite(const std::string& picture, const PixelBox& rect, bool flipX, bool flipY,
              Color color) override;
  void Image(const std::string& picture, float fill, const PixelRect& rect, Color color,
             float alpha) override;
  void Fill(const PixelRect& rect, Color color, float alpha) override;
  void Label(const std::string& text, int pixelSize, int wrapWidth, const PixelRect& box,
             Color color, float alpha) override;

 private:
  void Add(const void* bytes, std::size_t count);
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  void Add(const std::string& text);
  void Add(const PixelRect& rect);
  void Add(Color color);

  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace m3
