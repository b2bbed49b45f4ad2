/*
 * Uploads a named picture to a texture the first time it is asked for and answers later requests
 * from entries_. Nothing is dropped before the destructor, and byTexture_ holds pointers into
 * entries_, so an entry must keep its address once stored.
 */
#include "platform/sdl/TextureCache.h"

namespace m3 {

TextureCache::TextureCache(SDL_Renderer* renderer,
                           std::function<PictureView(const std::string&)> pictures)
    : renderer_(renderer), pictures_(std::move(pictures)) {}

TextureCache::~TextureCache() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

const TextureCache::Entry& TextureCache::Get(const std::string& name) {
  auto found = entries_.find(name);
  if (found != entries_.end()) return found->second;
  // A failed upload is stored too, as an entry with a null texture, so that name is not tried
  // again.
  const Entry& entry = entries_.emplace(name, Upload(name)).first->second;
  if (entry.texture != nullptr) byTexture_.emplace(entry.texture, &entry);
  return entry;
}

const TextureCache::Entry* TextureCache::Of(const SDL_Texture* texture) const {
  auto found = byTexture_.find(texture);
  return found == byTexture_.end() ? nullptr : found->second;
}

TextureCache::Entry TextureCache::Upload(const std::string& name) const {
  if (!pictures_) return {};
  const PictureView view = pictures_(name);
  if (view.rgba == nullptr || view.width <= 0 || view.height <= 0) return {};
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, view.width, view.height);
  if (texture == nullptr) return {};
  // Rows are taken as tightly packed, 4 bytes a pixel: a picture 100 pixels wide has a pitch of
  // 400.
  SDL_UpdateTexture(texture, nullptr, view.rgba, view.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return {texture, view.width, view.height, view};
}

}  // namespace m3
