#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Runtime.h"
#include "platform/sdl/ScaledPictureCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/DrawTarget.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/SceneWalk.h"

namespace m3 {

// The scene walk onto an SDL renderer. On the software renderer stretched pictures come from the
// scaled-picture cache: the same pixels as a stretched copy, at the cost of a plain one. Where
// the renderer would stretch only the part a clip leaves (a picture cut by the clip but inside
// the whole picture), which comes out a little otherwise, it is left to stretch.
class SceneDrawer : public DrawTarget {
 public:
  // `scaled`: null leaves stretching to the renderer.
  SceneDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts,
              ScaledPictureCache* scaled = nullptr)
      : renderer_(renderer), textures_(textures), texts_(texts), scaled_(scaled) {}

  // The picture drawn into, when the drawer may blend into it itself (an offscreen picture of
  // RGBA pixels); null: everything goes through the renderer.
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // Where the game's frame stands in the whole picture (a landscape window's bars around it).
  void SetFrame(int x, int y, ScreenSize output) {
    frameX_ = x;
    frameY_ = y;
    output_ = output;
  }
  // `pressed`: the button under a finger now, drawn pushed in. `steps`: the frame's fingerprint
  // after each drawing call (FrameFingerprint); given, an offscreen picture keeps the part it
  // shares with the last frame as a layer, and a later frame that starts the same way starts
  // from the layer instead of drawing that part again (the background and the tiles under
  // moving pieces): the same bytes, since the same calls made them.
  void Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
            const Object* pressed = nullptr, const std::vector<std::uint64_t>* steps = nullptr);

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
  void EndFrame() override;

 private:
  // Counts a drawing call: finished, it may be the one the layer is kept after.
  struct CallDone {
    CallDone(SceneDrawer& d, bool counts = true) : drawer(d), counted(counts) {}
    ~CallDone() {
      if (counted) Finish();
    }
    CallDone(const CallDone&) = delete;
    CallDone& operator=(const CallDone&) = delete;
    void Finish();
    SceneDrawer& drawer;
    bool counted;
  };
  struct Layer {
    std::vector<std::uint8_t> pixels;  // the whole picture after the first `calls` calls
    std::size_t calls = 0;
    std::uint64_t step = 0;  // the fingerprint after them
  };
  void StartFromLayer(const std::vector<std::uint64_t>& steps);
  // True for a call whose part the layer already holds: counted, and not drawn.
  bool FromLayer();
  [[nodiscard]] bool CutByClipOnly(const SDL_Rect& rect) const;
  // Blends RGBA rows tinted over `visible` straight into the target, as the renderer would;
  // false when that is the renderer's to do.
  bool BlendIntoTarget(const std::uint8_t* pixels, int pitch, const SDL_Rect& visible, Color tint);
  // Copies the part of the picture that shows, stretched to `rect`, from the cache; false when
  // the cache cannot serve it and the renderer must stretch it.
  bool CopyScaled(SDL_Texture* texture, int sourceWidth, const SDL_Rect& rect, Color tint);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  ScaledPictureCache* scaled_;
  SDL_Rect screen_{};
  SDL_Rect clip_{};  // where drawing lands now, in the screen's pixels
  SDL_Surface* target_ = nullptr;
  Layer layer_;
  std::vector<std::uint64_t> lastSteps_;
  const std::vector<std::uint64_t>* steps_ = nullptr;
  std::size_t calls_ = 0;
  std::size_t fromLayer_ = 0;  // calls the layer stands in for this frame
  std::size_t keepAt_ = 0;     // the call after which the layer is kept; 0: none
  int frameX_ = 0;
  int frameY_ = 0;
  ScreenSize output_{1, 1};
};

}  // namespace m3
