#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/view/Assets.h"

namespace m3 {

// Pictures already stretched to the pixel size they are drawn at, for the software renderer: a
// copy at the picture's own size is a plain blend, where a stretched copy would make and free a
// surface of the drawn size every time. Only the part that shows is made (a background far larger
// than the screen costs one screen), with the renderer's own filtering, so what reaches the
// screen is byte for byte what a stretched copy draws. Entries not drawn for a while are let go;
// a new screen size lets all of them go.
class ScaledPictureCache {
 public:
  struct Request {
    int sourceWidth = 0;  // columns of the picture taken from its left edge (a bar's share)
    int width = 0;        // the size the picture is stretched to
    int height = 0;
    SDL_Rect window{};  // the part wanted, in the stretched picture's pixels

    bool operator==(const Request&) const;
  };

  explicit ScaledPictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ScaledPictureCache(const ScaledPictureCache&) = delete;
  ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;
  ~ScaledPictureCache();

  struct Copy {
    SDL_Texture* texture = nullptr;
    bool opaque = false;                   // every pixel of it fully opaque
    const std::uint8_t* pixels = nullptr;  // its RGBA rows, window.w * 4 bytes each
  };
  // A copy of the picture uploaded as `original`, made from its `pixels`; no texture when it is
  // smaller than 2 x 2 or the copy cannot be uploaded.
  Copy Get(const SDL_Texture* original, const PictureView& pixels, const Request& request);
  // After each drawn frame.
  void EndDraw();
  // After the screen changes size: nothing made so far will be drawn again.
  void Clear();

  [[nodiscard]] std::size_t size() const;

 private:
  struct Entry {
    Request request;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::vector<std::uint8_t> pixels;
    std::uint64_t lastUsed = 0;
  };
  // The texture and whether it is opaque; the pixels are left in `pixels_`.
  Copy Make(const PictureView& picture, const Request& request);

  SDL_Renderer* renderer_;
  std::unordered_map<const SDL_Texture*, std::vector<Entry>> entries_;
  std::vector<std::uint8_t> pixels_;  // scratch for the stretched pixels
  std::uint64_t draw_ = 0;
};

}  // namespace m3
