/*
 * Gives the window tests a small world to draw and touch without the game's own assets. A rig
 * pairs a headless runtime with an offscreen, silent SDL backend whose pictures are made up from
 * their names. Tests register a grid scene on the runtime, feed SDL events through the backend's
 * own event pump, and read the result back as pixels from a saved PNG.
 */
#if MATCH3_HAS_WINDOW

#include "tests/sdl/SdlTestSupport.h"

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "platform/headless/HeadlessRuntime.h"

namespace m3::testing {

Assets TestAssets() {
  Assets assets;
  assets.picture = [](const std::string& name) {
    // The views handed out point into this map, so it has to outlive them. It is static, and
    // adding names to a std::map does not move the entries already there.
    static std::map<std::string, std::vector<std::uint8_t>> made;
    auto& pixels = made[name];
    if (pixels.empty()) {
      // One byte of the name's hash picks an opaque, flat colour: 40 would give (40, 215, 128).
      // Two names can share a colour if that byte is the same.
      const auto h = static_cast<std::uint8_t>(std::hash<std::string>{}(name)&0xffu);
      for (int i = 0; i < 16 * 16; ++i) {
        pixels.insert(pixels.end(), {h, static_cast<std::uint8_t>(255 - h), 128, 255});
      }
    }
    return PictureView{16, 16, pixels.data()};
  };
  return assets;
}

void RegisterGridScene(Runtime& runtime, int width, int height, float halfHeight) {
  // The sizes are captured by value because the scene may be built after this function has
  // returned.
  runtime.RegisterScene("Grid", [=](Runtime& rt) {
    Object& camera = rt.CreateEmpty("Main Camera", {static_cast<float>(width - 1) * 0.5f,
                                                    static_cast<float>(height - 1) * 0.5f});
    camera.Add<Camera>().orthographicSize = halfHeight;
    for (int c = 0; c < width; ++c) {
      for (int r = 0; r < height; ++r) {
        Object& cell = rt.CreateEmpty("cell " + std::to_string(c) + "," + std::to_string(r),
                                      {static_cast<float>(c), static_cast<float>(r)});
        // Cells that share a side differ by 1 in c + r, so they get different pictures.
        cell.Add<Sprite>().picture = "piece:" + std::to_string((c + r) % 3);
        cell.Add<TouchRecorder>();
      }
    }
  });
}

OffscreenRig MakeOffscreenRig(int width, int height) {
  OffscreenRig rig;
  rig.runtime = MakeHeadlessRuntime();
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.audio = false;
  std::string error;
  // The error text is dropped here, so tests must check rig.backend before using it.
  rig.backend = SdlBackend::Open(*rig.runtime, options, TestAssets(), error);
  return rig;
}

Picture::Picture(SdlBackend& backend) {
  // ctest runs tests side by side: one file per process and picture.
  static std::atomic<int> taken{0};
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("match3-picture-" + std::to_string(::getpid()) + "-" + std::to_string(taken++) + ".png");
  backend.Draw();
  std::string error;
  if (backend.SavePng(file, error)) {
    // If saving or loading fails, no surface is set. The size then reads as 0 and At returns a
    // default Rgba, as it does for points outside the picture.
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  std::filesystem::remove(file);
}

Picture::~Picture() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int Picture::width() const { return surface_ != nullptr ? surface_->w : 0; }
int Picture::height() const { return surface_ != nullptr ? surface_->h : 0; }

Picture::Rgba Picture::At(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  const auto* p = static_cast<const Uint8*>(surface_->pixels) +
                  static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                  static_cast<std::ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The same seed gives the same bytes on each call, and the caller must free the surface.
SDL_Surface* NoiseSurface(int width, int height, std::uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < width * 4; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top byte is used because the low bits of such a generator repeat quickly. For alpha,
      // two lower bits being zero, about one time in four, forces the value to 0 or 255.
      auto v = static_cast<std::uint8_t>(seed >> 24);
      // Plenty of the alphas that take their own paths: none and full.
      if (x % 4 == 3 && (seed & 0x300u) == 0) v = (seed & 0x400u) != 0 ? 255 : 0;
      row[x] = v;
    }
  }
  return s;
}

// SDL copies the event into its queue, and pumping at once means it has been handled when this
// returns.
void Push(SdlBackend& backend, SDL_Event event) {
  SDL_PushEvent(&event);
  backend.PumpEvents();
}

SDL_Event MouseButton(Uint32 type, Vec2 pixel, Uint32 which) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  // Mouse positions are whole pixels, so 10.9 becomes 10.
  e.button.x = static_cast<Sint32>(pixel.x);
  e.button.y = static_cast<Sint32>(pixel.y);
  return e;
}

SDL_Event Finger(Uint32 type, Vec2 normalised, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  e.tfinger.x = normalised.x;
  e.tfinger.y = normalised.y;
  return e;
}

SDL_Event Window(Uint8 windowEvent) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = windowEvent;
  return e;
}

}  // namespace m3::testing

#endif
