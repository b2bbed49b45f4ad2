/*
 * Carries out a scene's drawing calls on an SDL renderer, or writes straight into an offscreen
 * picture when one is set. Draw resets the counters, may restore a layer kept from an earlier
 * frame, then lets the walk call the fills and copies. A drawing call first asks FromLayer whether
 * its result is already in the restored pixels; if not, it draws, and its CallDone guard counts it
 * when it returns. Direct pixel writes and queued renderer commands share one picture, so the
 * renderer is flushed before pixels are touched.
 */
#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/SoftwareBlend.h"

namespace m3 {
namespace {

SDL_FRect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }
SDL_Rect ToSdl(const PixelBox& b) { return {b.x, b.y, b.width, b.height}; }

// The whole pixels the renderer takes a rectangle to: each value cut towards zero.
SDL_Rect Truncated(const PixelRect& r) {
  // A cast drops the fraction, so 10.9 becomes 10 and -0.5 becomes 0; a width of 0.6 becomes 0,
  // which callers treat as nothing to stretch or leave to the renderer.
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
          static_cast<int>(r.height)};
}

SDL_Texture* TextureOf(const TextureRef& texture) {
  return static_cast<SDL_Texture*>(const_cast<void*>(texture.handle));
}

}  // namespace

void SceneDrawer::Clear() {
  if (FromLayer()) return;
  // The guard counts the call in its destructor, so an early return further down a drawing method
  // is counted too and the numbering stays in step with the fingerprints.
  const CallDone done(*this);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SceneDrawer::Clip(const PixelBox* box) {
  // Applied even where the layer stands in: what follows is drawn under it.
  const bool fromLayer = FromLayer();
  // FromLayer has already counted a call it stands in for, so the guard must not count it a second
  // time.
  const CallDone done(*this, !fromLayer);
  if (box == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = screen_;
    return;
  }
  const SDL_Rect clip = ToSdl(*box);
  SDL_RenderSetClipRect(renderer_, &clip);
  // clip_ mirrors the renderer's clip, cut to the screen, for the code that works out visible
  // parts itself. A box wholly off the screen leaves an empty clip, so later intersections find
  // nothing.
  if (!SDL_IntersectRect(&clip, &screen_, &clip_)) clip_ = {0, 0, 0, 0};
}

void SceneDrawer::FillOpaque(const PixelBox& box, Color color) {
  if (FromLayer()) return;
  const CallDone done(*this);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  const SDL_Rect r = ToSdl(box);
  SDL_RenderFillRect(renderer_, &r);
}

void SceneDrawer::FillBlended(const PixelRect& rect, Color color) {
  if (FromLayer()) return;
  const CallDone done(*this);
  const SDL_Rect box = Truncated(rect);
  SDL_Rect visible;
  // The direct blend needs a target and at least one whole pixel each way; a sliver 0.6 wide
  // truncates to 0 and goes to the renderer with its fractions kept.
  if (target_ != nullptr && box.w >= 1 && box.h >= 1) {
    if (!SDL_IntersectRect(&box, &clip_, &visible)) return;
    // Commands still queued in the renderer belong under this fill, so they must reach the pixels
    // before the fill is blended over them.
    SDL_RenderFlush(renderer_);
    // Visible is measured within the frame, the target is the whole picture: with frameX_ at 200,
    // column 10 is written at column 210.
    BlendFill(
        visible.x + frameX_, visible.y + frameY_, visible.w, visible.h, color,
        {static_cast<std::uint8_t*>(target_->pixels), target_->w, target_->h, target_->pitch});
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

TextureRef SceneDrawer::Picture(const std::string& name) {
  const TextureCache::Entry& entry = textures_.Get(name);
  return {entry.texture, entry.width, entry.height};
}

TextureRef SceneDrawer::Text(const std::string& text, int pixelSize, int wrapWidth) {
  const TextCache::Entry& entry = texts_.Get(text, pixelSize, wrapWidth);
  return {entry.texture, entry.width, entry.height};
}

// Finds the pixels behind the texture, asks the cache for just the visible window of the stretched
// result, then blends that itself or hands it to the renderer. True means the caller has nothing
// left to draw, which includes the case where nothing shows.
bool SceneDrawer::CopyScaled(SDL_Texture* texture, int sourceWidth, const SDL_Rect& rect,
                             Color tint) {
  if (scaled_ == nullptr) return false;
  ScaledPictureCache::Source source;
  if (const TextureCache::Entry* picture = textures_.Of(texture)) {
    source = {picture->pixels.rgba, picture->pixels.width, picture->pixels.height,
              picture->pixels.width * 4, SDL_PIXELFORMAT_RGBA32};
  } else if (const TextCache::Entry* text = texts_.Of(texture); text && text->pixels) {
    const SDL_Surface* s = text->pixels;
    source = {static_cast<const std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, s->format->format};
  } else {
    return false;
  }
  if (rect.w <= 0 || rect.h <= 0) return true;
  SDL_Rect visible;
  if (!SDL_IntersectRect(&rect, &clip_, &visible)) return true;  // nothing of it shows
  ScaledPictureCache::Request request;
  request.sourceWidth = sourceWidth;
  request.width = rect.w;
  request.height = rect.h;
  // The window is relative to the stretched picture: a rect at x -20, 100 wide, on a clip starting
  // at 0 shows 80 columns, so the window starts at 20 and is 80 wide.
  request.window = {visible.x - rect.x, visible.y - rect.y, visible.w, visible.h};
  const ScaledPictureCache::Copy copy = scaled_->Get(texture, source, request);
  if (copy.texture == nullptr) return false;
  // Straight blends read RGBA; a text's copy keeps its own order and goes to the renderer.
  if (copy.pixels != nullptr && source.format == SDL_PIXELFORMAT_RGBA32 &&
      (!copy.opaque || tint.a != 255)) {
    if (BlendIntoTarget(copy.pixels, visible.w * 4, visible, tint)) return true;
  }
  // Blending a fully opaque picture, not faded, leaves just its own pixels: copied straight, the
  // same bytes at a fraction of the cost.
  SDL_SetTextureBlendMode(copy.texture,
                          copy.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(copy.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(copy.texture, tint.a);
  // The copy is as large as the visible part, so taking all of it here stretches nothing.
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &visible);
  return true;
}

bool SceneDrawer::BlendIntoTarget(const std::uint8_t* pixels, int pitch, const SDL_Rect& visible,
                                  Color tint) {
  if (target_ == nullptr) return false;
  // What the renderer has queued lies under this picture and has to be in the target first.
  SDL_RenderFlush(renderer_);
  const RgbaPixels into{static_cast<std::uint8_t*>(target_->pixels), target_->w, target_->h,
                        target_->pitch};
  // The bitwise and is 255 just when all four channels are 255; a single 254 clears a bit and
  // takes the tinted path.
  if ((tint.r & tint.g & tint.b & tint.a) == 255) {
    // Untinted, the renderer weighs in 1/256: so does this.
    BlendPlain({const_cast<std::uint8_t*>(pixels), visible.w, visible.h, pitch},
               visible.x + frameX_, visible.y + frameY_, into);
    return true;
  }
  BlendTinted({const_cast<std::uint8_t*>(pixels), visible.w, visible.h, pitch}, visible.x + frameX_,
              visible.y + frameY_, tint, into);
  return true;
}

// True when the clip cuts the rectangle though the output would not. With a clip from y 100 down,
// a rect at y 80, 100 high, gives true inside the output; one that also sticks out of the output
// gives false.
bool SceneDrawer::CutByClipOnly(const SDL_Rect& rect) const {
  const bool insideClip = rect.x >= clip_.x && rect.y >= clip_.y &&
                          rect.x + rect.w <= clip_.x + clip_.w &&
                          rect.y + rect.h <= clip_.y + clip_.h;
  const int x = rect.x + frameX_;
  const int y = rect.y + frameY_;
  const bool insidePicture =
      x >= 0 && y >= 0 && x + rect.w <= output_.width && y + rect.h <= output_.height;
  return !insideClip && insidePicture;
}

void SceneDrawer::Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
                       Color tint) {
  if (FromLayer()) return;
  const CallDone done(*this);
  SDL_Texture* t = TextureOf(texture);
  const SDL_Rect whole{0, 0, texture.width, texture.height};
  const SDL_Rect src = source != nullptr ? ToSdl(*source) : whole;
  const SDL_Rect dst = Truncated(dest);
  // Stretched pictures from the cache, a bar's share of one from its left edge.
  // A picture the clip cuts inside the whole picture the renderer stretches only in the part
  // inside, which comes out a little otherwise: that one is left to it.
  if ((dst.w != src.w || dst.h != src.h) && src.x == 0 && src.y == 0 && src.h == texture.height &&
      !CutByClipOnly(dst) && CopyScaled(t, src.w, dst, tint)) {
    return;
  }
  // Colour and alpha stay set on a texture, and one texture may be drawn many times with different
  // tints, so both are set again before the copy.
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  const SDL_FRect fdst = ToSdl(dest);
  SDL_RenderCopyF(renderer_, t, source != nullptr ? &src : nullptr, &fdst);
}

void SceneDrawer::CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint,
                             bool flipX, bool flipY) {
  if (FromLayer()) return;
  const CallDone done(*this);
  SDL_Texture* t = TextureOf(texture);
  const SDL_Rect dst = Truncated(dest);
  if (dst.w == texture.width && dst.h == texture.height && !flipX && !flipY) {
    // At its own size a picture is blended as it stands.
    const TextureCache::Entry* picture = textures_.Of(t);
    SDL_Rect visible;
    if (picture != nullptr && SDL_IntersectRect(&dst, &clip_, &visible)) {
      const int pitch = picture->pixels.width * 4;
      // Skips the rows and columns the clip cuts off: with dst.x at -3 and visible.x at 0, reading
      // starts 12 bytes into the row.
      const std::uint8_t* from =
          picture->pixels.rgba + (visible.y - dst.y) * pitch + (visible.x - dst.x) * 4;
      if (BlendIntoTarget(from, pitch, visible, tint)) return;
    }
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return;
  }
  // The renderer copies an unturned sprite as it copies a picture, so the same holds for the
  // clip; mirrored ones (the game has none) are left to it.
  if (!flipX && !flipY && !CutByClipOnly(dst) && CopyScaled(t, texture.width, dst, tint)) return;
  // An int, because C++ does not let the SDL enum's values be or-ed back into the enum without a
  // cast.
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  const SDL_FRect fdst = ToSdl(dest);
  SDL_RenderCopyExF(renderer_, t, nullptr, &fdst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SceneDrawer::Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
                       const Object* pressed, const std::vector<std::uint64_t>* steps) {
  screen_ = {0, 0, screen.width, screen.height};
  clip_ = screen_;
  // With these three at zero no call is skipped and no layer is kept, since the count is at least
  // 1 when Finish compares it; StartFromLayer changes that when there are steps.
  calls_ = 0;
  fromLayer_ = 0;
  keepAt_ = 0;
  if (target_ != nullptr && steps != nullptr && !steps->empty()) StartFromLayer(*steps);
  SceneWalk(*this).Draw(runtime, screen, poses, pressed);
}

// Either restores the kept layer or picks where this frame will keep a new one. The steps must
// come from a walk over the same state, as they are matched to the drawing calls by position.
void SceneDrawer::StartFromLayer(const std::vector<std::uint64_t>& steps) {
  const std::size_t bytes = static_cast<std::size_t>(target_->pitch) * target_->h;
  // A step sums up the calls up to it, so one equal value at the layer's last call stands for the
  // whole run before it. The byte count rules out a target of another size.
  const bool layerHolds = layer_.calls > 0 && layer_.calls <= steps.size() &&
                          steps[layer_.calls - 1] == layer_.step && layer_.pixels.size() == bytes;
  if (layerHolds) {
    SDL_RenderFlush(renderer_);
    std::memcpy(target_->pixels, layer_.pixels.data(), bytes);
    fromLayer_ = layer_.calls;
  } else {
    // The calls this frame shares with the last one are likely to stay: keep them as the layer.
    layer_.calls = 0;
    if (scaled_ != nullptr) scaled_->Unpin();
    // With last steps a, b, c and now a, b, d, the shared run is 2 and the layer is kept after the
    // second call. With no shared run keepAt_ is 0 and nothing is kept.
    std::size_t same = 0;
    while (same < steps.size() && same < lastSteps_.size() && steps[same] == lastSteps_[same]) {
      ++same;
    }
    keepAt_ = same;
  }
  // Only the pointer is kept, for Finish to read during this Draw, so the caller's vector must
  // stay unchanged until the walk ends.
  steps_ = &steps;
  lastSteps_.assign(steps.begin(), steps.end());
}

bool SceneDrawer::FromLayer() {
  if (calls_ >= fromLayer_) return false;
  ++calls_;
  return true;
}

void SceneDrawer::CallDone::Finish() {
  ++drawer.calls_;
  if (drawer.calls_ != drawer.keepAt_) return;
  // The layer must hold what the counted calls drew, so queued commands are carried out before the
  // pixels are copied.
  SDL_RenderFlush(drawer.renderer_);
  const auto* pixels = static_cast<const std::uint8_t*>(drawer.target_->pixels);
  drawer.layer_.pixels.assign(
      pixels, pixels + static_cast<std::size_t>(drawer.target_->pitch) * drawer.target_->h);
  drawer.layer_.calls = drawer.calls_;
  // Frames that start from the layer skip these calls and do not ask for their stretched copies,
  // so the copies are pinned until the layer is given up.
  if (drawer.scaled_ != nullptr) drawer.scaled_->PinDrawnThisFrame();
  drawer.layer_.step = (*drawer.steps_)[drawer.calls_ - 1];
}

void SceneDrawer::EndFrame() {
  texts_.EndDraw();
  if (scaled_ != nullptr) scaled_->EndDraw();
}

}  // namespace m3
