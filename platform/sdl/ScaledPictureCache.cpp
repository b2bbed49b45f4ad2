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
         flipX == o.flipX && flipY == o.flipY && SameRect(window, o.window);
}

ScaledPictureCache::ScaledPictureCache(SDL_Renderer* renderer,
                                       std::function<PictureView(const std::string&)> pictures)
    : renderer_(renderer), pictures_(std::move(pictures)) {}

ScaledPictureCache::~ScaledPictureCache() { Clear(); }

std::size_t ScaledPictureCache::size() const {
  std::size_t n = 0;
  for (const auto& [name, list] : entries_) n += list.size();
  return n;
}

SDL_Texture* ScaledPictureCache::Get(const std::string& picture, const Request& request) {
  auto found = entries_.find(std::string_view(picture));
  if (found != entries_.end()) {
    for (Entry& entry : found->second) {
      if (entry.request == request) {
        entry.lastUsed = draw_;
        return entry.texture;
      }
    }
  }
  if (!pictures_) return nullptr;
  const PictureView view = pictures_(picture);
  if (view.rgba == nullptr || view.width < 2 || view.height < 2 || request.sourceWidth < 2 ||
      request.sourceWidth > view.width || request.width < 1 || request.height < 1 ||
      request.window.w < 1 || request.window.h < 1) {
    return nullptr;
  }
  SDL_Texture* texture = Make(view, request);
  if (texture == nullptr) return nullptr;
  if (found == entries_.end()) found = entries_.emplace(picture, std::vector<Entry>{}).first;
  found->second.push_back({request, texture, draw_});
  return texture;
}

SDL_Texture* ScaledPictureCache::Make(const PictureView& picture, const Request& request) {
  const SDL_Rect& w = request.window;
  // The window in the unflipped stretch.
  const StretchWindow window{request.flipX ? request.width - w.x - w.w : w.x,
                             request.flipY ? request.height - w.y - w.h : w.y, w.w, w.h};
  const int pitch = w.w * 4;
  pixels_.resize(static_cast<std::size_t>(pitch) * w.h);
  StretchLinear({picture.rgba, request.sourceWidth, picture.height, picture.width * 4},
                request.width, request.height, window, pixels_.data(), pitch);
  if (request.flipX) {
    for (int y = 0; y < w.h; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(pixels_.data() + static_cast<std::size_t>(y) * pitch);
      std::reverse(row, row + w.w);
    }
  }
  if (request.flipY) {
    for (int y = 0; y < w.h / 2; ++y) {
      std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * pitch,
                       pixels_.begin() + static_cast<std::ptrdiff_t>(y + 1) * pitch,
                       pixels_.begin() + static_cast<std::ptrdiff_t>(w.h - 1 - y) * pitch);
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w.w, w.h);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels_.data(), pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void ScaledPictureCache::EndDraw() {
  ++draw_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::erase_if(it->second, [this](const Entry& entry) {
      if (draw_ - entry.lastUsed < kUnusedDraws) return false;
      SDL_DestroyTexture(entry.texture);
      return true;
    });
    it = it->second.empty() ? entries_.erase(it) : std::next(it);
  }
}

void ScaledPictureCache::Clear() {
  for (auto& [name, list] : entries_) {
    for (Entry& entry : list) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace m3
