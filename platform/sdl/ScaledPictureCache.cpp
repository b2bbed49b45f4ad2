/*
 * Keeps stretched textures in lists keyed by the original texture's address, each entry matched by
 * its exact request. Get returns a match or has Make stretch and upload one, stamping it with the
 * current draw number. EndDraw advances that number and destroys entries left undrawn too long,
 * unless pinned. The cache owns its textures, so it must be destroyed before the renderer, which
 * frees them too.
 */
#include "platform/sdl/ScaledPictureCache.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/LinearStretch.h"

namespace m3 {
namespace {

// Drawn frames an entry is kept without being drawn: a piece shrinking away or an effect growing
// passes through many sizes that are never drawn again.
constexpr std::uint64_t kUnusedDraws = 30;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool ScaledPictureCache::Request::operator==(const Request& o) const {
  return sourceWidth == o.sourceWidth && width == o.width && height == o.height &&
         SameRect(window, o.window);
}

ScaledPictureCache::~ScaledPictureCache() { Clear(); }

std::size_t ScaledPictureCache::size() const {
  std::size_t n = 0;
  for (const auto& [name, list] : entries_) n += list.size();
  return n;
}

ScaledPictureCache::Copy ScaledPictureCache::Get(const SDL_Texture* original, const Source& view,
                                                 const Request& request) {
  auto found = entries_.find(original);
  if (found != entries_.end()) {
    for (Entry& entry : found->second) {
      if (entry.request == request) {
        entry.lastUsed = draw_;
        // The pointer stays good when the list grows, as moving an entry keeps its pixel buffer;
        // it dies with the entry.
        return {entry.texture, entry.opaque, entry.pixels.empty() ? nullptr : entry.pixels.data()};
      }
    }
  }
  // Stretching blends pairs of neighbouring pixels, hence the minimum of 2. A refusal isn't
  // stored, so the next call tries again.
  if (view.pixels == nullptr || view.width < 2 || view.height < 2 || request.sourceWidth < 2 ||
      request.sourceWidth > view.width || request.width < 1 || request.height < 1 ||
      request.window.w < 1 || request.window.h < 1) {
    return {};
  }
  const Copy made = Make(view, request);
  if (made.texture == nullptr) return {};
  if (found == entries_.end()) found = entries_.emplace(original, std::vector<Entry>{}).first;
  // An opaque copy is copied, not blended: its pixels are not kept twice (a background's are a
  // whole screen's).
  found->second.push_back({request, made.texture, made.opaque,
                           made.opaque ? std::vector<std::uint8_t>{} : pixels_, draw_, false});
  const Entry& entry = found->second.back();
  return {entry.texture, entry.opaque, entry.pixels.empty() ? nullptr : entry.pixels.data()};
}

ScaledPictureCache::Copy ScaledPictureCache::Make(const Source& picture, const Request& request) {
  const SDL_Rect& w = request.window;
  const int pitch = w.w * 4;
  pixels_.resize(static_cast<std::size_t>(pitch) * w.h);
  // Passing sourceWidth with the full pitch crops from the left: 50 of a 200-pixel-wide picture
  // stretches only its first 50 columns.
  StretchLinear({picture.pixels, request.sourceWidth, picture.height, picture.pitch}, request.width,
                request.height, {w.x, w.y, w.w, w.h}, pixels_.data(), pitch);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, picture.format, SDL_TEXTUREACCESS_STATIC, w.w, w.h);
  if (texture == nullptr) return {};
  SDL_UpdateTexture(texture, nullptr, pixels_.data(), pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  bool opaque = true;
  // Byte 3 of each pixel is read as its alpha; the first value below 255 ends the scan.
  for (std::size_t i = 3; i < pixels_.size() && opaque; i += 4) opaque = pixels_[i] == 255;
  return {texture, opaque};
}

void ScaledPictureCache::EndDraw() {
  ++draw_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::erase_if(it->second, [this](const Entry& entry) {
      // An entry last drawn in draw 10 goes when the counter reaches 40, at the end of draw 39.
      if (entry.pinned || draw_ - entry.lastUsed < kUnusedDraws) return false;
      SDL_DestroyTexture(entry.texture);
      return true;
    });
    it = it->second.empty() ? entries_.erase(it) : std::next(it);
  }
}

// Must run before EndDraw: once the counter moves on, no entry's stamp equals it.
void ScaledPictureCache::PinDrawnThisFrame() {
  for (auto& [texture, list] : entries_) {
    for (Entry& entry : list) {
      if (entry.lastUsed == draw_) entry.pinned = true;
    }
  }
}

// Stamps aren't refreshed, so a copy long undrawn goes at the next EndDraw unless Get returns it
// first.
void ScaledPictureCache::Unpin() {
  for (auto& [texture, list] : entries_) {
    for (Entry& entry : list) entry.pinned = false;
  }
}

// Needed before the original is destroyed: a later texture at the same address would otherwise be
// given these copies.
void ScaledPictureCache::Forget(const SDL_Texture* original) {
  auto found = entries_.find(original);
  if (found == entries_.end()) return;
  for (Entry& entry : found->second) SDL_DestroyTexture(entry.texture);
  entries_.erase(found);
}

void ScaledPictureCache::Clear() {
  for (auto& [name, list] : entries_) {
    for (Entry& entry : list) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace m3
