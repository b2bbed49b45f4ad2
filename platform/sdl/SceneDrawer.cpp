#include "platform/sdl/SceneDrawer.h"

namespace m3 {
namespace {

SDL_FRect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }
SDL_Rect ToSdl(const PixelBox& b) { return {b.x, b.y, b.width, b.height}; }

SDL_Texture* TextureOf(const TextureRef& texture) {
  return static_cast<SDL_Texture*>(const_cast<void*>(texture.handle));
}

}  // namespace

void SceneDrawer::Clear() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SceneDrawer::Clip(const PixelBox* box) {
  if (box == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect clip = ToSdl(*box);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SceneDrawer::FillOpaque(const PixelBox& box, Color color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  const SDL_Rect r = ToSdl(box);
  SDL_RenderFillRect(renderer_, &r);
}

void SceneDrawer::FillBlended(const PixelRect& rect, Color color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

TextureRef SceneDrawer::Picture(const std::string& name) {
  const TextureCache::Entry& entry = textures_.Get(name);
  return {entry.texture, entry.width, entry.height};
}

TextureRef SceneDrawer::Text(const std::string& text, int pixelSize, int wrapWidth) {
  const TextCache::Entry& entry = texts_.Get(text, pixelSize, wrapWidth);
  return {entry.texture, entry.width, entry.height};
}

void SceneDrawer::Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
                       Color tint) {
  SDL_Texture* t = TextureOf(texture);
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  const SDL_FRect dst = ToSdl(dest);
  if (source == nullptr) {
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  const SDL_Rect src = ToSdl(*source);
  SDL_RenderCopyF(renderer_, t, &src, &dst);
}

void SceneDrawer::CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint,
                             bool flipX, bool flipY) {
  SDL_Texture* t = TextureOf(texture);
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  const SDL_FRect dst = ToSdl(dest);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace m3
