#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>

namespace m3 {
namespace {

Uint8 Scaled(std::uint8_t channel, float alpha) {
  return static_cast<Uint8>(
      std::lround(std::clamp(static_cast<float>(channel) * alpha, 0.0f, 255.0f)));
}

SDL_FRect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// The whole pixels the renderer takes a float rectangle to: each value cut towards zero.
SDL_Rect Truncated(const PixelRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
          static_cast<int>(r.height)};
}

}  // namespace

void SceneDrawer::Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
                       const Object* pressed) {
  screen_ = {0, 0, screen.width, screen.height};
  walk_.Walk(runtime, screen, poses, pressed, *this);
  texts_.EndDraw();
  if (scaled_ != nullptr) scaled_->EndDraw();
}

void SceneDrawer::Clear() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SceneDrawer::BeginCamera(const PixelBox& viewport, Color background) {
  const SDL_Rect clip{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!SDL_IntersectRect(&clip, &screen_, &clip_)) clip_ = {0, 0, 0, 0};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
}

void SceneDrawer::BeginInterface() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = screen_;
}

bool SceneDrawer::CopyScaled(const std::string& picture, const TextureCache::Entry& texture,
                             int sourceWidth, const SDL_Rect& rect, bool flipX, bool flipY,
                             Color color, Uint8 alpha) {
  if (scaled_ == nullptr || texture.width < 2 || texture.height < 2) return false;
  SDL_Rect visible;
  if (!SDL_IntersectRect(&rect, &clip_, &visible)) return true;  // nothing of it shows
  ScaledPictureCache::Request request;
  request.sourceWidth = sourceWidth;
  request.width = rect.w;
  request.height = rect.h;
  request.flipX = flipX;
  request.flipY = flipY;
  request.window = {visible.x - rect.x, visible.y - rect.y, visible.w, visible.h};
  SDL_Texture* scaled = scaled_->Get(picture, request);
  if (scaled == nullptr) return false;
  SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(scaled, alpha);
  SDL_RenderCopy(renderer_, scaled, nullptr, &visible);
  return true;
}

void SceneDrawer::Sprite(const std::string& picture, const PixelBox& rect, bool flipX, bool flipY,
                         Color color) {
  const TextureCache::Entry& texture = textures_.Get(picture);
  if (texture.texture == nullptr) return;
  const SDL_Rect dst{rect.x, rect.y, rect.width, rect.height};
  if (dst.w <= 0 || dst.h <= 0) return;
  if (dst.w == texture.width && dst.h == texture.height && !flipX && !flipY) {
    // At its own size a picture is blended as it stands.
    SDL_SetTextureColorMod(texture.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture.texture, color.a);
    SDL_RenderCopy(renderer_, texture.texture, nullptr, &dst);
    return;
  }
  if (CopyScaled(picture, texture, texture.width, dst, flipX, flipY, color, color.a)) {
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  const SDL_FRect fdst{static_cast<float>(dst.x), static_cast<float>(dst.y),
                       static_cast<float>(dst.w), static_cast<float>(dst.h)};
  SDL_SetTextureColorMod(texture.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture.texture, color.a);
  SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &fdst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SceneDrawer::Image(const std::string& picture, float fill, const PixelRect& rect, Color color,
                        float alpha) {
  const TextureCache::Entry& texture = textures_.Get(picture);
  if (texture.texture == nullptr) return;
  // A bar fills from its left edge: show that share of the picture, unstretched.
  const SDL_Rect src{
      0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * fill))),
      texture.height};
  const Uint8 a = Scaled(color.a, alpha);
  const SDL_Rect dst = Truncated(rect);
  if (dst.w <= 0 || dst.h <= 0) return;
  if ((dst.w != src.w || dst.h != src.h) &&
      CopyScaled(picture, texture, src.w, dst, false, false, color, a)) {
    return;
  }
  const SDL_FRect fdst = ToSdl(rect);
  SDL_SetTextureColorMod(texture.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture.texture, a);
  SDL_RenderCopyF(renderer_, texture.texture, &src, &fdst);
}

void SceneDrawer::Label(const std::string& text, int pixelSize, int wrapWidth, const PixelRect& box,
                        Color color, float alpha) {
  const TextCache::Entry& entry = texts_.Get(text, pixelSize, wrapWidth);
  if (entry.texture == nullptr) return;
  // Text wider or taller than its box is shrunk to fit rather than spilling over its neighbours.
  const float fit = std::min({1.0f, box.width / static_cast<float>(entry.width),
                              box.height / static_cast<float>(entry.height)});
  const float w = static_cast<float>(entry.width) * fit;
  const float h = static_cast<float>(entry.height) * fit;
  const SDL_FRect dst{std::round(box.x + (box.width - w) * 0.5f),
                      std::round(box.y + (box.height - h) * 0.5f), w, h};
  SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(entry.texture, Scaled(color.a, alpha));
  SDL_RenderCopyF(renderer_, entry.texture, nullptr, &dst);
}

void SceneDrawer::Fill(const PixelRect& rect, Color color, float alpha) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, Scaled(color.a, alpha));
  const SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace m3
