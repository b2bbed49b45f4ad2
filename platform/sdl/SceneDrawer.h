#pragma once

#include <SDL.h>

#include "platform/Runtime.h"
#include "platform/sdl/ScaledPictureCache.h"
#include "platform/sdl/SceneWalk.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace m3 {

// Paints the scene walk with an SDL renderer. On the software renderer every stretched picture
// comes from the scaled-picture cache: the same pixels as a stretched copy, at the cost of a
// plain one.
class SceneDrawer : public ScenePainter {
 public:
  SceneDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts,
              ScaledPictureCache* scaled)
      : renderer_(renderer), textures_(textures), texts_(texts), scaled_(scaled) {}

  // `pressed`: the button under a finger now, drawn pushed in.
  void Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
            const Object* pressed = nullptr);

  void Clear() override;
  void BeginCamera(const PixelBox& viewport, Color background) override;
  void BeginInterface() override;
  void Sprite(const std::string& picture, const PixelBox& rect, bool flipX, bool flipY,
              Color color) override;
  void Image(const std::string& picture, float fill, const PixelRect& rect, Color color,
             float alpha) override;
  void Fill(const PixelRect& rect, Color color, float alpha) override;
  void Label(const std::string& text, int pixelSize, int wrapWidth, const PixelRect& box,
             Color color, float alpha) override;

 private:
  // Copies the visible part of `picture` stretched to `rect` from the cache; false when the
  // cache cannot serve it.
  bool CopyScaled(const std::string& picture, const TextureCache::Entry& texture, int sourceWidth,
                  const SDL_Rect& rect, bool flipX, bool flipY, Color color, Uint8 alpha);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  ScaledPictureCache* scaled_;  // null: stretched copies are left to the renderer
  SceneWalk walk_;
  SDL_Rect screen_{};
  SDL_Rect clip_{};  // where the current camera's sprites may draw
};

}  // namespace m3
