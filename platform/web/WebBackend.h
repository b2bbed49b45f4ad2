#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Runtime.h"
#include "platform/view/Assets.h"
#include "platform/view/FixedTimestep.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/PointerLayer.h"
#include "platform/view/PortraitFrame.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlTarget.h"

namespace m3 {

// The runtime in a browser page: the canvas "#game" (the window less the safe-area insets; on a
// landscape screen the game stands in its portrait frame in the middle) drawn with WebGL on every
// animation frame that has simulation steps due, one pointer for fingers and the mouse, Web Audio,
// and the page's life (hidden = the background, resizes, links in a new tab). The page's storage is
// asked to keep the files after every change; the log's lines go to the console.
class WebBackend {
 public:
  // The backing store never holds more pixels per CSS pixel than this, whatever the screen's
  // ratio: past three, a phone only spends its battery on detail no eye sees.
  static constexpr double kMaxPixelRatio = 3.0;

  // Null, with the reason in `error`, when the canvas gives no WebGL.
  static std::unique_ptr<WebBackend> Open(Runtime& runtime, Assets assets, std::string& error);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;
  ~WebBackend();

  // Hands the loop to the browser; returns at once.
  void Run();
  // Called after the screen has changed size (the runtime's screen is already updated).
  void OnResize(std::function<void(ScreenSize)> listener) { onResize_ = std::move(listener); }
  // The CSS pixel (from the canvas's top-left corner) where this world point is shown through
  // the main camera, or the centre of the topmost shown interface element that `wanted` picks;
  // null when not on screen.
  [[nodiscard]] std::optional<Vec2> CssOfWorld(Vec2 world) const;
  [[nodiscard]] std::optional<Vec2> CssOfElement(
      const std::function<bool(const Object&)>& wanted) const;
  [[nodiscard]] double pixelRatio() const { return ratio_; }

  // Event entry points (the browser's callbacks land here).
  void Press(double cssX, double cssY);
  void Move(double cssX, double cssY);
  void Release(double cssX, double cssY);
  void Key(const std::string& name);
  bool Frame(double milliseconds);
  void Background(bool entering);
  void UpdateScreenSize();
  [[nodiscard]] bool pointerDown() const { return pointer_->down(); }
  std::optional<long> finger;  // the touch that plays, as the browser numbers it

 private:
  WebBackend(Runtime& runtime, Assets assets);
  bool Create(std::string& error);
  void Step();
  void Draw();
  void CarryOutRequests();
  void PrepareAhead(double frameStart);
  [[nodiscard]] Vec2 ToPixels(double cssX, double cssY) const;
  [[nodiscard]] Vec2 ToCss(Vec2 pixel) const;

  Runtime& runtime_;
  Assets assets_;
  std::unique_ptr<WebGlTarget> target_;
  std::unique_ptr<WebAudio> audio_;
  PanelPoses poses_;
  FixedTimestep clock_;
  std::unique_ptr<PointerLayer> pointer_;
  double ratio_ = 1.0;
  PortraitFrame frame_;
  double lastFrame_ = -1.0;
  bool background_ = false;
  bool redraw_ = true;
  bool drawn_ = false;
  std::uint64_t drawnFingerprint_ = 0;
  std::uint64_t filesSynced_ = 0;
  std::size_t prepared_ = 0;  // pictures, then sounds, made ready before their first use
  std::size_t screenshotsDone_ = 0;
  std::size_t linksOpened_ = 0;
  std::function<void(ScreenSize)> onResize_;
  std::string pendingLog_;  // the frame's log lines, for the console
};

}  // namespace m3
