#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Color.h"

namespace m3 {

// Labels rendered with the interface font: one font per pixel size and one texture per text,
// size, colour and wrap width, dropped when a few hundred draws have gone by without it.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SDL_Surface* pixels = nullptr;  // what it was uploaded from, in the texture's own format
  };

  TextCache(SDL_Renderer* renderer, std::filesystem::path font);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  [[nodiscard]] bool available() const { return available_; }
  // White text (tinted when drawn) of `pixelSize`, wrapped and centred at `wrapWidth` pixels.
  const Entry& Get(const std::string& text, int pixelSize, int wrapWidth);
  // Call once per drawn picture: entries unused for a while are freed.
  void EndDraw();
  // The entry of a texture this cache made; null for any other.
  [[nodiscard]] const Entry* Of(const SDL_Texture* texture) const;
  // Told of each texture just before it is destroyed.
  void OnDrop(std::function<void(const SDL_Texture*)> listener) { onDrop_ = std::move(listener); }

 private:
  struct Cached {
    Entry entry;
    std::uint64_t lastUsed = 0;
  };
  // Looked up without making a string, so drawing a known text allocates nothing.
  struct Key {
    int pixelSize = 0;
    int wrapWidth = 0;
    std::string text;
  };
  struct KeyView {
    int pixelSize = 0;
    int wrapWidth = 0;
    std::string_view text;
  };
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
      if (a.wrapWidth != b.wrapWidth) return a.wrapWidth < b.wrapWidth;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  TTF_Font* FontOf(int pixelSize);

  SDL_Renderer* renderer_;
  std::filesystem::path font_;
  bool available_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Cached, KeyOrder> texts_;
  std::unordered_map<const SDL_Texture*, const Entry*> byTexture_;
  std::function<void(const SDL_Texture*)> onDrop_;
  std::uint64_t draw_ = 0;
  Entry empty_;
};

}  // namespace m3
