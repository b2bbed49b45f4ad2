#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/view/CameraView.h"

namespace m3 {

// A rectangle of whole screen pixels, y down from the top edge.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A picture or a rendered text as a backend holds it, with its size in pixels. No handle: the
// backend has none (missing picture, no font), and nothing is drawn.
struct TextureRef {
  const void* handle = nullptr;
  int width = 0;
  int height = 0;
};

// What a backend's renderer offers the scene walk. Colours are applied as the renderer's colour
// and alpha modulation; an alpha already holds every fade above the element.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // The whole target black, and no clip.
  virtual void Clear() = 0;
  // Later drawing stays inside `box`; null: anywhere.
  virtual void Clip(const PixelBox* box) = 0;
  // `box` in `color`, replacing what is there (alpha ignored).
  virtual void FillOpaque(const PixelBox& box, Color color) = 0;
  // `rect` in `color` blended over what is there.
  virtual void FillBlended(const PixelRect& rect, Color color) = 0;
  virtual TextureRef Picture(const std::string& name) = 0;
  // White text of `pixelSize`, wrapped and centred at `wrapWidth` pixels.
  virtual TextureRef Text(const std::string& text, int pixelSize, int wrapWidth) = 0;
  // The texture's `source` part (null: all of it) stretched over `dest`, tinted.
  virtual void Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
                    Color tint) = 0;
  // A world sprite: the whole texture over `dest`, tinted, mirrored as asked.
  virtual void CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint, bool flipX,
                          bool flipY) = 0;
  // After each whole picture.
  virtual void EndFrame() = 0;
};

}  // namespace m3
