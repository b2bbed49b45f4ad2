#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/ScaledPictureCache.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/Assets.h"
#include "platform/view/FixedTimestep.h"
#include "platform/view/FrameFingerprint.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/PointerLayer.h"
#include "platform/view/PortraitFrame.h"

namespace m3 {

struct WindowOptions {
  int width = 540;  // a phone held upright
  int height = 960;
  // No window: SDL's dummy video driver and the software renderer into memory, so the pixels of a
  // picture depend on nothing but the game.
  bool offscreen = false;
  bool audio = true;
  std::string title = "Match 3";
  // On the software renderer, stretched pictures drawn from copies made once for their size (the
  // same pixels); off, every copy is stretched as it is drawn.
  bool scaledPictures = true;
  // Offscreen, with the scaled pictures: the part of a frame shared with the last one kept as a
  // layer to start the next from; off, every frame is drawn whole (for measuring that).
  bool layer = true;
};

// The runtime on a real screen: a window (or an offscreen picture), the fixed-timestep loop,
// drawing, one pointer for fingers and mouse, sound, and the device's background and quit events.
class SdlBackend {
 public:
  // Null, with the reason in `error`, when there is no display or no renderer.
  static std::unique_ptr<SdlBackend> Open(Runtime& runtime, const WindowOptions& options,
                                          Assets assets, std::string& error);
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend();

  // Runs until the window is closed or the game asks to quit; the exit status.
  int Run();
  // One simulation step and what goes with it (panel poses), without drawing.
  void Step();
  // Handles the events waiting now; false once the application is to quit.
  bool PumpEvents();
  // Draws the present state and carries out the screenshot and link requests made so far.
  void Draw();
  // Draws only when the frame would differ from the one drawn last (anything moved, appeared,
  // went, or changed picture, colour, alpha or text), when the window needs its picture again
  // (shown again, resized) or a screenshot or link waits; true when it drew.
  bool DrawIfChanged();
  [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }
  // As WindowOptions::layer, after opening.
  void KeepLayer(bool on) { options_.layer = on; }
  bool SavePng(const std::filesystem::path& file, std::string& error);

  // The game's screen: the portrait frame's size, which a landscape window shows between bars.
  [[nodiscard]] ScreenSize screen() const { return runtime_.screen(); }
  [[nodiscard]] const PortraitFrame& frame() const { return frame_; }
  // The whole picture, bars included, in pixels.
  [[nodiscard]] ScreenSize output() const { return output_; }
  [[nodiscard]] bool muted() const { return audio_->muted(); }
  // Where the animated panels stand now, as they are drawn and touched.
  [[nodiscard]] const PanelPoses& poses() const { return poses_; }
  // Called after the window has changed size (the runtime's screen is already updated).
  void OnResize(std::function<void(ScreenSize)> listener) { onResize_ = std::move(listener); }

  // Used by the event handling; exposed for tests that push their own events.
  bool HandleEvent(const SDL_Event& event);

 private:
  SdlBackend(Runtime& runtime, const WindowOptions& options, Assets assets);
  bool Create(std::string& error);
  void UpdateScreenSize();
  [[nodiscard]] Vec2 MouseToPixels(int x, int y) const;
  [[nodiscard]] Vec2 FingerToPixels(float x, float y) const;
  void Background(bool entering);
  void CarryOutRequests();
  [[nodiscard]] bool RequestsWaiting() const;
  std::uint64_t Fingerprint();
  void Paint(std::uint64_t fingerprint);
  void WaitForNextStep();

  Runtime& runtime_;
  WindowOptions options_;
  Assets assets_;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ScaledPictureCache> scaled_;  // software renderer only
  std::unique_ptr<SceneDrawer> drawer_;
  std::uint64_t drawnFingerprint_ = 0;
  std::vector<std::uint64_t> steps_;  // the last fingerprint's value after each drawing call
  std::uint64_t framesDrawn_ = 0;
  std::unique_ptr<AudioMixer> audio_;
  PanelPoses poses_;
  ScreenSize output_;
  PortraitFrame frame_;
  FixedTimestep clock_;
  std::unique_ptr<PointerLayer> pointer_;
  std::optional<SDL_FingerID> finger_;
  bool background_ = false;
  bool quit_ = false;
  bool redraw_ = true;
  std::size_t screenshotsDone_ = 0;
  std::size_t linksOpened_ = 0;
  std::function<void(ScreenSize)> onResize_;
};

}  // namespace m3
