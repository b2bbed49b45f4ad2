/*
 * Opens a window or an offscreen picture, steps the game by the clock and redraws when something
 * changed. Open builds the object and Create starts SDL, the renderer, the caches, the drawer and
 * the sound in the order they depend on each other. In a frame, Fingerprint walks the scene and
 * Paint then draws that same state, so no step may run between the two. Screenshots and links the
 * game asked for are carried out inside Paint, while the finished picture can still be read.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace m3 {
namespace {

// Asked before starting SDL: without a desktop its desktop drivers only fill the terminal with
// their complaints. Someone who names a driver on purpose gets it.
bool DesktopPresent() {
  // Being set is enough here, even to an empty value; SDL is then left to try the driver.
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return true;
#ifdef __linux__
  const auto set = [](const char* name) {
    const char* value = SDL_getenv(name);
    // A variable that is set but empty names no display, so it counts as absent.
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

// Asked after: with no screen to talk to, SDL falls back to drivers that draw nowhere.
bool DrawsOnAScreen() {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver has been started.
  if (driver == nullptr) return false;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

}  // namespace

// Returns null with the reason in error when Create fails; the half-built backend is then
// destroyed here, and its destructor copes with whatever was not yet made.
std::unique_ptr<SdlBackend> SdlBackend::Open(Runtime& runtime, const WindowOptions& options,
                                             Assets assets, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(runtime, options, std::move(assets)));
  if (!backend->Create(error)) return nullptr;
  return backend;
}

SdlBackend::SdlBackend(Runtime& runtime, const WindowOptions& options, Assets assets)
    : runtime_(runtime),
      options_(options),
      assets_(std::move(assets)),
      clock_(runtime.frameTime().asDouble()) {}

SdlBackend::~SdlBackend() {
  pointer_.reset();
  audio_.reset();
  // The drawer holds references to the caches and goes before them; the caches in turn go before
  // the renderer their textures belong to.
  drawer_.reset();
  scaled_.reset();
  texts_.reset();
  textures_.reset();
  // The renderer draws into the surface or the window, so it is destroyed before either.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) {
    IMG_Quit();
    SDL_Quit();
  }
}

bool SdlBackend::Create(std::string& error) {
  if (options_.width < 1 || options_.height < 1) {
    error = "the window size must be at least 1 x 1";
    return false;
  }
  if (options_.offscreen) {
    // SDL picks its video driver in SDL_Init, so the hint has to be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  } else if (!DesktopPresent()) {
    error = "no display available";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  // Set at once, so that a failure further down still has the destructor shut SDL down.
  sdlStarted_ = true;
  if (!options_.offscreen && !DrawsOnAScreen()) {
    error = "no display available";
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  // A failed start of the font library does not stop the program: the text cache gets an empty
  // font path below.
  if (TTF_Init() == 0) ttfStarted_ = true;
  // SDL reads this hint when a texture is created, so it is set before the caches exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (options_.offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made leaves renderer_ null, which the check after both branches
    // reports.
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      error = std::string("no display available (") + SDL_GetError() + ")";
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 240, 320);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried before giving up.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    error = std::string("no renderer (") + SDL_GetError() + ")";
    return false;
  }
  UpdateScreenSize();
  textures_ = std::make_unique<TextureCache>(renderer_, assets_.picture);
  texts_ =
      std::make_unique<TextCache>(renderer_, ttfStarted_ ? assets_.font : std::filesystem::path());
  if (!texts_->available()) {
    runtime_.log().Warning("No interface font found beside the program: labels are not drawn");
  }
  SDL_RendererInfo info{};
  // Stretched copies are kept for the software renderer alone. With any other, scaled_ stays null,
  // which also keeps Paint from giving the drawer a target to blend into.
  if (options_.scaledPictures && SDL_GetRendererInfo(renderer_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    scaled_ = std::make_unique<ScaledPictureCache>(renderer_);
    ScaledPictureCache* scaled = scaled_.get();
    // The scaled cache is asked by texture pointer, so when a text's texture is dropped, what was
    // kept under that pointer must be forgotten.
    texts_->OnDrop([scaled](const SDL_Texture* texture) { scaled->Forget(texture); });
  }
  drawer_ = std::make_unique<SceneDrawer>(renderer_, *textures_, *texts_, scaled_.get());
  RegisterClipLengths(assets_);
  audio_ = std::make_unique<AudioMixer>(options_.audio, assets_.sound, runtime_.log());
  pointer_ = std::make_unique<PointerLayer>(runtime_, poses_);
  return true;
}

void SdlBackend::UpdateScreenSize() {
  int w = options_.width;
  int h = options_.height;
  // On a high-density display the output has more pixels than the window's nominal size, so the
  // renderer is asked.
  if (window_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const ScreenSize before = runtime_.screen();
  output_ = {w, h};
  frame_ = PortraitFrame::In(output_);
  runtime_.SetScreen(frame_.size());
  // Nothing stretched for the old size is drawn again.
  const ScreenSize after = runtime_.screen();
  // Compares the game's screen, not the output: a window that grows only in its bars leaves the
  // game's size, and so the stretched copies, as they were.
  if (scaled_ && (before.width != after.width || before.height != after.height)) scaled_->Clear();
}

void SdlBackend::Step() {
  runtime_.Step();
  // Follows the game's step, so the panels move by that step's time and from the state it left.
  poses_.Advance(runtime_, runtime_.deltaTime());
}

std::uint64_t SdlBackend::Fingerprint() {
  // The walk also fills steps_, which Paint hands to the drawer to match calls against its layer.
  FrameFingerprint fingerprint(&steps_);
  SceneWalk(fingerprint)
      .Draw(runtime_, runtime_.screen(), poses_, pointer_ ? pointer_->pressedButton() : nullptr);
  // The bars lie outside what the walk sees, so the output size is mixed in: a width of 1080 goes
  // into the upper 32 bits, a height of 1920 into the lower, and a resize alone forces a redraw.
  return fingerprint.value() ^ (static_cast<std::uint64_t>(output_.width) << 32) ^
         static_cast<std::uint64_t>(output_.height);
}

void SdlBackend::Paint(std::uint64_t fingerprint) {
  drawnFingerprint_ = fingerprint;
  // The game draws into its frame; clearing the picture leaves plain bars beside it.
  const SDL_Rect frame{frame_.x, frame_.y, frame_.width, frame_.height};
  // Inside this viewport the renderer counts from the frame's corner; the drawer needs the same
  // offset from SetFrame for the pixels it writes itself.
  SDL_RenderSetViewport(renderer_, &frame);
  drawer_->SetFrame(frame_.x, frame_.y, output_);
  drawer_->SetTarget(scaled_ ? surface_ : nullptr);
  drawer_->Draw(runtime_, runtime_.screen(), poses_, pointer_ ? pointer_->pressedButton() : nullptr,
                options_.layer ? &steps_ : nullptr);
  // Back to the whole output before requests are carried out, so a screenshot takes in the bars
  // too.
  SDL_RenderSetViewport(renderer_, nullptr);
  CarryOutRequests();
  // Presented last, because the back buffer's content cannot be relied on once it has been
  // presented.
  if (window_ != nullptr) SDL_RenderPresent(renderer_);
  redraw_ = false;
  ++framesDrawn_;
}

void SdlBackend::Draw() {
  audio_->Sync(runtime_);
  Paint(Fingerprint());
}

bool SdlBackend::RequestsWaiting() const {
  const SystemRequests& system = runtime_.system();
  return screenshotsDone_ < system.screenshots.size() || linksOpened_ < system.openedLinks.size();
}

bool SdlBackend::DrawIfChanged() {
  const std::uint64_t fingerprint = Fingerprint();
  // A waiting request forces a paint even on a still screen, since requests are carried out in
  // Paint.
  if (!redraw_ && !RequestsWaiting() && fingerprint == drawnFingerprint_) return false;
  Paint(fingerprint);
  return true;
}

void SdlBackend::WaitForNextStep() {
  // Woken early by input, so a touch is taken at the next step as before.
  const double seconds = background_ ? 0.05 : clock_.untilNextStep();
  // At least 1 ms, so a remainder such as 0.0004 s, cut to 0, does not make the loop spin; 0.0125
  // s waits 12 ms.
  const int ms = std::clamp(static_cast<int>(seconds * 1000.0), 1, 50);
  // The null event leaves what arrived in the queue, for PumpEvents to take on the next round.
  SDL_WaitEventTimeout(nullptr, ms);
}

int SdlBackend::Run() {
  // Time spent before the loop must not come due as a burst of steps.
  clock_.Reset();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (PumpEvents() && !runtime_.system().quitRequested) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const int due = clock_.Advance(static_cast<double>(now - last) / frequency);
    last = now;
    // Quit is checked before each step, so steps still due are dropped once the game asks to
    // leave.
    for (int i = 0; i < due && !runtime_.system().quitRequested; ++i) Step();
    // The game's time runs on the steps alone; drawing follows what they changed, and a still
    // screen is not drawn again. The frame goes out before the sounds are brought in line, so
    // a sound made on first need never holds up the picture.
    const bool drew = (due > 0 || redraw_) && DrawIfChanged();
    // Sounds follow the steps even when the picture stayed the same.
    if (due > 0 || drew) audio_->Sync(runtime_);
    if (!drew) WaitForNextStep();
  }
  runtime_.SendApplicationQuit();
  return 0;
}

bool SdlBackend::SavePng(const std::filesystem::path& file, std::string& error) {
  const ScreenSize size = output_;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (shot == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // The file is written only if the pixels were read, as the second call is skipped when the first
  // fails.
  bool saved = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                    shot->pitch) == 0 &&
               IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (!saved) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return saved;
}

void SdlBackend::CarryOutRequests() {
  SystemRequests& system = runtime_.system();
  // The counter moves on whether or not saving worked, so a failed screenshot is logged once and
  // not tried again at the next paint.
  for (; screenshotsDone_ < system.screenshots.size(); ++screenshotsDone_) {
    std::filesystem::path file = system.screenshots[screenshotsDone_];
    // A name without an extension gets one, so "shot" becomes "shot.png"; a relative name is then
    // placed in the data directory, which is created first.
    if (!file.has_extension()) file += ".png";
    if (file.is_relative()) {
      runtime_.dataDirectory().Create();
      file = runtime_.dataDirectory().path() / file;
    }
    std::string error;
    if (SavePng(file, error)) {
      runtime_.log().Info("Screenshot saved to " + file.string());
    } else {
      runtime_.log().Warning("Screenshot not saved to " + file.string() + ": " + error);
    }
  }
  for (; linksOpened_ < system.openedLinks.size(); ++linksOpened_) {
    if (window_ == nullptr) continue;  // an offscreen run opens nothing
    if (SDL_OpenURL(system.openedLinks[linksOpened_].c_str()) != 0) {
      runtime_.log().Warning("Link not opened: " + system.openedLinks[linksOpened_]);
    }
  }
}

}  // namespace m3
