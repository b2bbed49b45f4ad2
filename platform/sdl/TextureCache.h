#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "platform/view/Assets.h"

namespace m3 {

// The game's pictures as textures of one renderer, uploaded on first use and kept.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  TextureCache(SDL_Renderer* renderer, std::function<PictureView(const std::string&)> pictures);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // An empty entry when the picture is missing or cannot be uploaded.
  const Entry& Get(const std::string& name);

 private:
  Entry Upload(const std::string& name) const;

  SDL_Renderer* renderer_;
  std::function<PictureView(const std::string&)> pictures_;
  std::map<std::string, Entry> entries_;
};

}  // namespace m3
