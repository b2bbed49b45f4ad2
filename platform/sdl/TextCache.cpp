/*
 * Renders each text once per pixel size and wrap width, and hands out the finished texture until
 * it has gone unused for long enough. Get stamps an entry with the current draw number, and
 * EndDraw advances that number and frees the entries whose stamp is too old. byTexture_ points
 * into the nodes of texts_, which a std::map never moves, so both must gain and lose an entry
 * together.
 */
#include "platform/sdl/TextCache.h"

#include <system_error>

namespace m3 {
namespace {

constexpr std::uint64_t kUnusedDraws = 300;
constexpr int kLargestFont = 512;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font)
    : renderer_(renderer), font_(std::move(font)) {
  std::error_code ec;
  available_ = !font_.empty() && std::filesystem::is_regular_file(font_, ec);
}

TextCache::~TextCache() {
  for (auto& [key, cached] : texts_) {
    SDL_DestroyTexture(cached.entry.texture);
    SDL_FreeSurface(cached.entry.pixels);
  }
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::FontOf(int pixelSize) {
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(font_.string().c_str(), pixelSize);
  if (font == nullptr) {
    // One size that fails to open turns the whole cache off: Get then returns the empty entry even
    // for texts already rendered.
    available_ = false;
    return nullptr;
  }
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  fonts_.emplace(pixelSize, font);
  return font;
}

const TextCache::Entry& TextCache::Get(const std::string& text, int pixelSize, int wrapWidth) {
  if (!available_ || text.empty() || pixelSize < 1) return empty_;
  // Clamped before the lookup, so sizes 600 and 512 share one entry.
  if (pixelSize > kLargestFont) pixelSize = kLargestFont;
  if (wrapWidth < 1) wrapWidth = 1;
  auto found = texts_.find(KeyView{pixelSize, wrapWidth, text});
  if (found != texts_.end()) {
    found->second.lastUsed = draw_;
    return found->second.entry;
  }
  TTF_Font* font = FontOf(pixelSize);
  if (font == nullptr) return empty_;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (surface == nullptr) return empty_;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture == nullptr) {
    SDL_FreeSurface(surface);
    return empty_;
  }
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  Entry entry{texture, surface->w, surface->h, nullptr};
  // Kept only where its pixels are the texture's: a stretched copy is made from them.
  if (format == surface->format->format) {
    entry.pixels = surface;
  } else {
    SDL_FreeSurface(surface);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const Entry& kept =
      texts_.emplace(Key{pixelSize, wrapWidth, text}, Cached{entry, draw_}).first->second.entry;
  byTexture_.emplace(texture, &kept);
  return kept;
}

void TextCache::EndDraw() {
  ++draw_;
  // A text last used in draw 10 goes when draw_ reaches 310; one used in the draw just ended has
  // an age of 1.
  std::erase_if(texts_, [this](auto& item) {
    if (draw_ - item.second.lastUsed < kUnusedDraws) return false;
    // The address may be reused once the texture is destroyed, so the listener and the index let
    // go of it first.
    if (onDrop_) onDrop_(item.second.entry.texture);
    byTexture_.erase(item.second.entry.texture);
    SDL_DestroyTexture(item.second.entry.texture);
    SDL_FreeSurface(item.second.entry.pixels);
    return true;
  });
}

const TextCache::Entry* TextCache::Of(const SDL_Texture* texture) const {
  auto found = byTexture_.find(texture);
  return found == byTexture_.end() ? nullptr : found->second;
}

}  // namespace m3
