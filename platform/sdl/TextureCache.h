#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/view/Assets.h"

namespace m3 {

// The game's pictures as textures of one renderer, uploaded on first use and kept.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    PictureView pixels;  // what it was uploaded from
  };

  TextureCache(SDL_Renderer* renderer, std::function<PictureView(const std::string&)> pictures);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // An empty entry when the picture is missing or cannot be uploaded.
  const Entry& Get(const std::string& name);
  // The entry of a texture this cache made; null for any other.
  [[nodiscard]] const Entry* Of(const SDL_Texture* texture) const;

 private:
  Entry Upload(const std::string& name) const;

  SDL_Renderer* renderer_;
  std::function<PictureView(const std::string&)> pictures_;
  std::map<std::string, Entry> entries_;
  std::unordered_map<const SDL_Texture*, const Entry*> byTexture_;
};

}  // namespace m3
