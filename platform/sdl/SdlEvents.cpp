// The device's events: one pointer from fingers and the mouse, window size changes, going to the
// background and quitting.
#include <cctype>

#include "platform/sdl/SdlBackend.h"

namespace m3 {
namespace {

// Keys reach the game by their lower-case names ("k", "escape", "space"); a phone's back button
// counts as escape.
std::string KeyName(SDL_Keycode key) {
  if (key == SDLK_AC_BACK) return "escape";
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

bool SdlBackend::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  return !quit_;
}

Vec2 SdlBackend::MouseToPixels(int x, int y) const {
  // Mouse positions are in window points; on a high-density screen the picture has more pixels.
  if (window_ == nullptr) return frame_.FromWindow({static_cast<float>(x), static_cast<float>(y)});
  int w = 1;
  int h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const ScreenSize s = output_;
  return frame_.FromWindow(
      {static_cast<float>(x) * static_cast<float>(s.width) / static_cast<float>(std::max(1, w)),
       static_cast<float>(y) * static_cast<float>(s.height) / static_cast<float>(std::max(1, h))});
}

Vec2 SdlBackend::FingerToPixels(float x, float y) const {
  const ScreenSize s = output_;
  return frame_.FromWindow({x * static_cast<float>(s.width), y * static_cast<float>(s.height)});
}

void SdlBackend::Background(bool entering) {
  if (entering == background_) return;  // focus loss and minimising arrive together
  background_ = entering;
  runtime_.SendApplicationPause(entering);
  // The time spent away is not played catch-up on return.
  if (!entering) clock_.Reset();
}

bool SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      Background(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      Background(false);
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          Background(true);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Background(false);
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          redraw_ = true;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          UpdateScreenSize();
          if (onResize_) onResize_(runtime_.screen());
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // A touch also arrives as a mouse event made up by SDL: the finger event already counted.
      const bool synthesised = event.type == SDL_MOUSEMOTION
                                   ? event.motion.which == SDL_TOUCH_MOUSEID
                                   : event.button.which == SDL_TOUCH_MOUSEID;
      if (synthesised) return false;
      if (event.type == SDL_MOUSEMOTION) {
        pointer_->Move(MouseToPixels(event.motion.x, event.motion.y));
        return true;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 at = MouseToPixels(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        pointer_->Press(at);
      } else {
        pointer_->Release(at);
      }
      return true;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat != 0) return false;  // a held key is pressed once
      runtime_.QueueKey(KeyName(event.key.keysym.sym));
      return true;
    case SDL_FINGERDOWN:
      if (finger_ || pointer_->down()) return false;  // one finger plays
      finger_ = event.tfinger.fingerId;
      pointer_->Press(FingerToPixels(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (!finger_ || *finger_ != event.tfinger.fingerId) return false;
      pointer_->Move(FingerToPixels(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != event.tfinger.fingerId) return false;
      finger_.reset();
      pointer_->Release(FingerToPixels(event.tfinger.x, event.tfinger.y));
      return true;
    default:
      return false;
  }
}

}  // namespace m3
