#pragma once

#if MATCH3_HAS_WINDOW

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/sdl/SdlBackend.h"

namespace m3::testing {

// A piece stand-in: catches presses within half a cell and remembers what reached it.
struct TouchRecorder : Component {
  std::vector<Vec2> downs;
  std::vector<Vec2> ups;
  [[nodiscard]] bool ReceivesPointer() const override { return true; }
  void OnPointerDown(Vec2 world) override { downs.push_back(world); }
  void OnPointerUp(Vec2 world) override { ups.push_back(world); }
};

// Solid pictures, one colour per name, so a picture shows which sprite is where.
Assets TestAssets();

// A board of width x height touchable cells under a "Main Camera" centred on it.
void RegisterGridScene(Runtime& runtime, int width, int height, float halfHeight);

// An offscreen backend over a fresh headless runtime.
struct OffscreenRig {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<SdlBackend> backend;
};
OffscreenRig MakeOffscreenRig(int width, int height);

// The backend's picture as drawn now, read back through a PNG as the screenshots are written.
class Picture {
 public:
  struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };
  explicit Picture(SdlBackend& backend);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  [[nodiscard]] bool valid() const { return surface_ != nullptr; }
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] Rgba At(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
};

// A surface of RGBA32 pixels of seeded noise, alphas of 0 and 255 among them.
SDL_Surface* NoiseSurface(int width, int height, std::uint32_t seed);

// Pushes an event through SDL's own queue and lets the backend take it.
void Push(SdlBackend& backend, SDL_Event event);
SDL_Event MouseButton(Uint32 type, Vec2 pixel, Uint32 which = 0);
SDL_Event Finger(Uint32 type, Vec2 normalised, SDL_FingerID id = 1);
SDL_Event Window(Uint8 windowEvent);

}  // namespace m3::testing

#endif
