#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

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

  // What a copy is made from: the pixels a texture was uploaded from, in its pixel format.
  struct Source {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel of it fully opaque
    // Its rows, window.w * 4 bytes each; null for an opaque copy, which is copied, not blended.
    const std::uint8_t* pixels = nullptr;
  };
  // A copy of the picture uploaded as `original`, made from its `pixels`; no texture when it is
  // smaller than 2 x 2 or the copy cannot be uploaded.
  Copy Get(const SDL_Texture* original, const Source& source, const Request& request);
  // The copies of a texture about to be destroyed.
  void Forget(const SDL_Texture* original);
  // After each drawn frame.
  void EndDraw();
  // Keeps every copy drawn so far this frame until Unpin, however long it goes undrawn: a layer
  // made of them stands in for their drawing, and they are wanted again the moment it goes.
  void PinDrawnThisFrame();
  void Unpin();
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
    bool pinned = false;
  };
  // The texture and whether it is opaque; the pixels are left in `pixels_`.
  Copy Make(const Source& source, const Request& request);

  SDL_Renderer* renderer_;
  std::unordered_map<const SDL_Texture*, std::vector<Entry>> entries_;
  std::vector<std::uint8_t> pixels_;  // scratch for the stretched pixels
  std::uint64_t draw_ = 0;
};

}  // namespace m3
