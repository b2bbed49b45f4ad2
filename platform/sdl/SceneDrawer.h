#pragma once

#include <SDL.h>

#include "platform/Runtime.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/DrawTarget.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/SceneWalk.h"

namespace m3 {

// The scene walk onto an SDL renderer.
class SceneDrawer : public DrawTarget {
 public:
  SceneDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
      : renderer_(renderer), textures_(textures), texts_(texts) {}

  // `pressed`: the button under a finger now, drawn pushed in.
  void Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
            const Object* pressed = nullptr) {
    SceneWalk(*this).Draw(runtime, screen, poses, pressed);
  }

  void Clear() override;
  void Clip(const PixelBox* box) override;
  void FillOpaque(const PixelBox& box, Color color) override;
  void FillBlended(const PixelRect& rect, Color color) override;
  TextureRef Picture(const std::string& name) override;
  TextureRef Text(const std::string& text, int pixelSize, int wrapWidth) override;
  void Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
            Color tint) override;
  void CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint, bool flipX,
                  bool flipY) override;
  void EndFrame() override { texts_.EndDraw(); }

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
};

}  // namespace m3
