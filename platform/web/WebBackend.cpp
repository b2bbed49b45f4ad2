#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/AtomicFile.h"
#include "platform/view/CameraView.h"
#include "platform/view/ClipLengths.h"
#include "platform/view/FrameFingerprint.h"
#include "platform/view/SceneWalk.h"
#include "platform/view/UiLayout.h"

namespace m3 {
namespace {

constexpr const char* kCanvas = "#game";

// The page copies the files to its lasting storage (see the page's script): at once when the
// page is being hidden, and otherwise just after the animation frame, whose time is the game's.
// clang-format off
EM_JS(void, m3_storage_sync, (int now), {
  if (!Module.syncStorage) return;
  if (now) {
    Module.syncStorage();
  } else {
    setTimeout(Module.syncStorage, 0);
  }
});

// The log's lines of a frame reach the console together, just after the frame: a console call
// costs far more than the line it shows when developer tools are watching the page.
EM_JS(void, m3_console_later, (const char* text), {
  const lines = UTF8ToString(text);
  setTimeout(() => console.warn(lines), 0);
});
// clang-format on

// clang-format off
EM_JS(void, m3_open_link, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, m3_first_frame, (), {
  if (Module.firstFrame) Module.firstFrame();
});
// clang-format on

// clang-format off
EM_JS(void, m3_all_prepared, (), {
  Module.allPrepared = true;
});
// clang-format on

EM_JS(double, m3_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });

WebBackend* Of(void* user) { return static_cast<WebBackend*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  WebBackend& backend = *Of(user);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const auto x = static_cast<double>(t.targetX);
    const auto y = static_cast<double>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (backend.finger || backend.pointerDown()) continue;  // one finger plays
      backend.finger = t.identifier;
      backend.Press(x, y);
    } else if (backend.finger && *backend.finger == t.identifier) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        backend.Move(x, y);
      } else {
        backend.finger.reset();
        backend.Release(x, y);
      }
    }
  }
  return EM_TRUE;  // no scrolling, no zoom, and no mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  WebBackend& backend = *Of(user);
  if (backend.finger) return EM_FALSE;
  const auto x = static_cast<double>(event->targetX);
  const auto y = static_cast<double>(event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    backend.Move(x, y);
    return EM_FALSE;
  }
  if (event->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    backend.Press(x, y);
  } else {
    backend.Release(x, y);
  }
  return EM_TRUE;
}

// Keys reach the game by their lower-case names ("k", "escape", "space"), as on the desktop.
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* user) {
  if (event->repeat != 0) return EM_FALSE;  // a held key is pressed once
  std::string name = event->key;
  if (name == " ") name = "space";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Of(user)->Key(name);
  return EM_FALSE;
}

EM_BOOL OnPageResize(int, const EmscriptenUiEvent*, void* user) {
  Of(user)->UpdateScreenSize();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  Of(user)->Background(event->hidden != 0);
  // A hidden page may be ended without another word: its files go to storage now.
  if (event->hidden != 0) m3_storage_sync(1);
  return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double milliseconds, void* user) {
  return Of(user)->Frame(milliseconds) ? EM_TRUE : EM_FALSE;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Open(Runtime& runtime, Assets assets, std::string& error) {
  std::unique_ptr<WebBackend> backend(new WebBackend(runtime, std::move(assets)));
  if (!backend->Create(error)) return nullptr;
  return backend;
}

WebBackend::WebBackend(Runtime& runtime, Assets assets)
    : runtime_(runtime), assets_(std::move(assets)), clock_(runtime.frameTime().asDouble()) {}

bool WebBackend::Create(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser gives the page no WebGL";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  target_ = std::make_unique<WebGlTarget>(assets_.picture);
  if (!target_->available()) {
    error = "the WebGL shaders did not compile";
    return false;
  }
  RegisterClipLengths(assets_);
  audio_ = std::make_unique<WebAudio>(assets_.sound);
  if (!audio_->available()) runtime_.log().Warning("No Web Audio: the game goes on muted");
  pointer_ = std::make_unique<PointerLayer>(runtime_, poses_);
  UpdateScreenSize();
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnPageResize);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  filesSynced_ = FilesChanged();
  runtime_.log().SetEcho([this](const Log::Line& line) {
    pendingLog_ += pendingLog_.empty() ? "" : "\n";
    pendingLog_ += line.level == Log::Level::Warning ? "warning: " : "info: ";
    pendingLog_ += line.text;
  });
  return true;
}

WebBackend::~WebBackend() { runtime_.log().SetEcho(nullptr); }

void WebBackend::UpdateScreenSize() {
  double cssWidth = 1.0;
  double cssHeight = 1.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  ratio_ = std::clamp(m3_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
  frame_ = PortraitFrame::In({width, height});
  const ScreenSize now = frame_.size();
  const ScreenSize before = runtime_.screen();
  emscripten_set_canvas_element_size(kCanvas, width, height);
  target_->Resize(height, {frame_.x, frame_.y, frame_.width, frame_.height});
  runtime_.SetScreen(now);
  redraw_ = true;
  if ((before.width != now.width || before.height != now.height) && onResize_) onResize_(now);
}

Vec2 WebBackend::ToPixels(double cssX, double cssY) const {
  return frame_.FromWindow({static_cast<float>(cssX * ratio_), static_cast<float>(cssY * ratio_)});
}

Vec2 WebBackend::ToCss(Vec2 pixel) const {
  return {static_cast<float>((pixel.x + static_cast<float>(frame_.x)) / ratio_),
          static_cast<float>((pixel.y + static_cast<float>(frame_.y)) / ratio_)};
}

void WebBackend::Press(double cssX, double cssY) { pointer_->Press(ToPixels(cssX, cssY)); }
void WebBackend::Move(double cssX, double cssY) { pointer_->Move(ToPixels(cssX, cssY)); }
void WebBackend::Release(double cssX, double cssY) { pointer_->Release(ToPixels(cssX, cssY)); }

void WebBackend::Key(const std::string& name) { runtime_.QueueKey(name); }

void WebBackend::Background(bool entering) {
  if (entering == background_) return;
  background_ = entering;
  runtime_.SendApplicationPause(entering);
  // The time spent away is not played catch-up on return.
  if (!entering) {
    clock_.Reset();
    lastFrame_ = -1.0;
    redraw_ = true;
  }
}

void WebBackend::Run() {
  clock_.Reset();
  emscripten_request_animation_frame_loop(OnAnimationFrame, this);
}

bool WebBackend::Frame(double milliseconds) {
  if (runtime_.system().quitRequested) return false;
  const double start = emscripten_get_now();
  const double elapsed = lastFrame_ < 0.0 ? 0.0 : (milliseconds - lastFrame_) / 1000.0;
  lastFrame_ = milliseconds;
  if (background_) return true;
  const int due = clock_.Advance(std::max(0.0, elapsed));
  for (int i = 0; i < due && !runtime_.system().quitRequested; ++i) Step();
  if (due > 0 || redraw_) {
    Draw();
    redraw_ = false;
  }
  PrepareAhead(start);
  if (FilesChanged() != filesSynced_) {
    filesSynced_ = FilesChanged();
    m3_storage_sync(0);
  }
  if (!pendingLog_.empty()) {
    m3_console_later(pendingLog_.c_str());
    pendingLog_.clear();
  }
  return true;
}

// A picture's texture, a sound's buffer or the browser's font at a text size made on its first
// use costs that frame up to tens of milliseconds; frames with time to spare make them ahead, one
// after another, from the first frame on. Stops for the frame once its script time passes the
// budget.
void WebBackend::PrepareAhead(double frameStart) {
  constexpr double kBudgetMilliseconds = 4.0;
  const std::size_t pictures = assets_.pictureNames.size();
  const std::size_t sounds = pictures + assets_.soundNames.size();
  const std::vector<int>& textSizes = GlyphAtlas::SetSizes();
  const std::size_t total = sounds + textSizes.size();
  while (prepared_ < total && emscripten_get_now() - frameStart < kBudgetMilliseconds) {
    if (prepared_ < pictures) {
      target_->Picture(assets_.pictureNames[prepared_]);
    } else if (prepared_ < sounds) {
      audio_->Prepare(assets_.soundNames[prepared_ - pictures]);
    } else {
      GlyphAtlas::Warm(textSizes[prepared_ - sounds]);
    }
    ++prepared_;
    if (prepared_ == total) m3_all_prepared();
  }
  // Characters the labels will likely want soon, in what a frame can spare with room to spare.
  constexpr double kSpareMilliseconds = 2.0;
  while (prepared_ == total && emscripten_get_now() - frameStart < kSpareMilliseconds &&
         target_->PrepareText()) {
  }
}

void WebBackend::Step() {
  runtime_.Step();
  poses_.Advance(runtime_, runtime_.deltaTime());
}

// As on the desktop, a frame is drawn only when it would differ from the one shown (the canvas
// keeps its last picture when nothing is drawn into it).
void WebBackend::Draw() {
  audio_->Sync(runtime_);
  FrameFingerprint fingerprint;
  SceneWalk(fingerprint).Draw(runtime_, runtime_.screen(), poses_, pointer_->pressedButton());
  if (redraw_ || !drawn_ || fingerprint.value() != drawnFingerprint_) {
    SceneWalk(*target_).Draw(runtime_, runtime_.screen(), poses_, pointer_->pressedButton());
    drawnFingerprint_ = fingerprint.value();
    if (!drawn_) m3_first_frame();
    drawn_ = true;
  }
  CarryOutRequests();
}

void WebBackend::CarryOutRequests() {
  SystemRequests& system = runtime_.system();
  for (; screenshotsDone_ < system.screenshots.size(); ++screenshotsDone_) {
    runtime_.log().Warning("Screenshot not saved to " + system.screenshots[screenshotsDone_] +
                           ": a web page keeps no picture files");
  }
  for (; linksOpened_ < system.openedLinks.size(); ++linksOpened_) {
    m3_open_link(system.openedLinks[linksOpened_].c_str());
  }
}

std::optional<Vec2> WebBackend::CssOfWorld(Vec2 world) const {
  const Camera* camera = MainCamera(runtime_);
  if (camera == nullptr) return std::nullopt;
  const Vec2 pixel = CameraView(*camera, runtime_.screen()).ToPixel(world);
  return ToCss(pixel);
}

std::optional<Vec2> WebBackend::CssOfElement(
    const std::function<bool(const Object&)>& wanted) const {
  const UiLayout layout(runtime_, runtime_.screen(), poses_);
  const auto& elements = layout.elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UiLayout::Element& element = *it;
    if (element.alpha <= 0.05f || !wanted(*element.object)) continue;
    const PixelRect& r = element.rect;
    return ToCss({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  return std::nullopt;
}

}  // namespace m3
