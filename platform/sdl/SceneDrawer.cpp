#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace m3 {
namespace {

// A disabled button is shown greyed.
constexpr Color kDisabledTint{150, 150, 150, 255};
// A button under the finger darkens, so a tap is seen to land before the game answers it.
constexpr Color kPressedTint{185, 185, 185, 255};

Uint8 Scaled(std::uint8_t channel, float alpha) {
  return static_cast<Uint8>(
      std::lround(std::clamp(static_cast<float>(channel) * alpha, 0.0f, 255.0f)));
}

Uint8 Mix(std::uint8_t a, std::uint8_t b) {
  return static_cast<Uint8>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

SDL_FRect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

SDL_Rect Enclosing(const PixelRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width));
  const int y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The camera's clip area in pixels, inside its viewport; the viewport when it has none.
SDL_Rect ClipArea(const Camera& camera, const CameraView& view, const SDL_Rect& viewport) {
  if (!camera.clipArea) return viewport;
  const Vec2 a = view.ToPixel({camera.clipArea->min.x, camera.clipArea->max.y});
  const Vec2 b = view.ToPixel({camera.clipArea->max.x, camera.clipArea->min.y});
  const SDL_Rect area{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                      static_cast<int>(std::lround(b.x - a.x)),
                      static_cast<int>(std::lround(b.y - a.y))};
  SDL_Rect both{0, 0, 0, 0};
  SDL_IntersectRect(&area, &viewport, &both);
  return both;
}

}  // namespace

void SceneDrawer::Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
                       const Object* pressed) {
  // Outside every viewport stay black bars.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    if (const auto* camera = o->Get<Camera>()) DrawCamera(runtime, *camera, screen);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const UiLayout layout(runtime, screen, poses);
  for (const auto& element : layout.elements()) DrawElement(element, element.object == pressed);
  texts_.EndDraw();
}

void SceneDrawer::DrawCamera(const Runtime& runtime, const Camera& camera, ScreenSize screen) {
  const CameraView view(camera, screen);
  const SDL_Rect clip = Enclosing(view.viewport());
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const Color bg = camera.background;
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clip);

  std::vector<const Sprite*> sprites;
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (const auto* s = dynamic_cast<const Sprite*>(c.get())) sprites.push_back(s);
    }
  }
  // Sorting order first; equal orders keep creation order, as the scene was built.
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const SDL_Rect area = ClipArea(camera, view, clip);
  const SDL_Rect* current = &clip;
  for (const Sprite* s : sprites) {
    const SDL_Rect* wanted = s->clipped ? &area : &clip;
    if (wanted != current) SDL_RenderSetClipRect(renderer_, wanted);
    current = wanted;
    DrawSprite(*s, view);
  }
}

void SceneDrawer::DrawSprite(const Sprite& sprite, const CameraView& view) {
  if (sprite.picture.empty() || sprite.color.a == 0) return;
  const TextureCache::Entry& texture = textures_.Get(sprite.picture);
  if (texture.texture == nullptr) return;
  const Object& o = sprite.object();
  const Vec2 scale = o.worldScale();
  const float w = sprite.size.x * scale.x;
  const float h = sprite.size.y * scale.y;
  const Vec2 at = o.position();
  // Edges taken from world coordinates and snapped to whole pixels: neighbouring cells share an
  // edge exactly, with no seam of background between them.
  const Vec2 a = view.ToPixel({at.x - std::fabs(w) * 0.5f, at.y + std::fabs(h) * 0.5f});
  const Vec2 b = view.ToPixel({at.x + std::fabs(w) * 0.5f, at.y - std::fabs(h) * 0.5f});
  const SDL_FRect dst{std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x),
                      std::round(b.y) - std::round(a.y)};
  int flip = SDL_FLIP_NONE;
  if (w < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (h < 0.0f) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(texture.texture, sprite.color.r, sprite.color.g, sprite.color.b);
  SDL_SetTextureAlphaMod(texture.texture, sprite.color.a);
  SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &dst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SceneDrawer::DrawElement(const UiLayout::Element& element, bool pressed) {
  if (element.alpha <= 0.0f) return;
  const Object& o = *element.object;
  const auto* button = o.Get<Button>();
  Color tint{};
  if (button != nullptr && !button->interactable) {
    tint = kDisabledTint;
  } else if (button != nullptr && pressed) {
    tint = kPressedTint;
  }
  if (const auto* image = o.Get<Image>()) DrawImage(*image, element.rect, tint, element.alpha);
  if (const auto* slider = o.Get<Slider>()) DrawSlider(*slider, element.rect, element.alpha);
  if (const auto* label = o.Get<Label>()) DrawLabel(*label, element);
}

void SceneDrawer::DrawImage(const Image& image, const PixelRect& rect, Color tint, float alpha) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const Color c{Mix(image.color.r, tint.r), Mix(image.color.g, tint.g), Mix(image.color.b, tint.b),
                image.color.a};
  PixelRect shown = rect;
  shown.width = rect.width * fill;
  if (image.picture.empty()) {
    FillRect(shown, c, alpha);
    return;
  }
  const TextureCache::Entry& texture = textures_.Get(image.picture);
  if (texture.texture == nullptr) return;
  // A bar fills from its left edge: show that share of the picture, unstretched.
  const SDL_Rect src{
      0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * fill))),
      texture.height};
  const SDL_FRect dst = ToSdl(shown);
  SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture.texture, Scaled(c.a, alpha));
  SDL_RenderCopyF(renderer_, texture.texture, &src, &dst);
}

void SceneDrawer::DrawLabel(const Label& label, const UiLayout::Element& element) {
  if (label.text.empty() || label.color.a == 0) return;
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * element.scale));
  const int wrap = static_cast<int>(std::lround(std::max(1.0f, element.rect.width)));
  const TextCache::Entry& text = texts_.Get(label.text, pixelSize, wrap);
  if (text.texture == nullptr) return;
  // Text wider or taller than its box is shrunk to fit rather than spilling over its neighbours.
  const float fit = std::min({1.0f, element.rect.width / static_cast<float>(text.width),
                              element.rect.height / static_cast<float>(text.height)});
  const float w = static_cast<float>(text.width) * fit;
  const float h = static_cast<float>(text.height) * fit;
  const PixelRect& r = element.rect;
  const SDL_FRect dst{std::round(r.x + (r.width - w) * 0.5f),
                      std::round(r.y + (r.height - h) * 0.5f), w, h};
  SDL_SetTextureColorMod(text.texture, label.color.r, label.color.g, label.color.b);
  SDL_SetTextureAlphaMod(text.texture, Scaled(label.color.a, element.alpha));
  SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
}

void SceneDrawer::DrawSlider(const Slider& slider, const PixelRect& rect, float alpha) {
  const float span = slider.maxValue - slider.minValue;
  const float t =
      span > 0.0f ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
  const float trackHeight = rect.height * 0.3f;
  const PixelRect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width,
                        trackHeight};
  FillRect(track, {60, 60, 80, 255}, alpha);
  FillRect({track.x, track.y, track.width * t, track.height}, {250, 200, 80, 255}, alpha);
  const float knob = rect.height;
  FillRect({rect.x + rect.width * t - knob * 0.25f, rect.y, knob * 0.5f, knob},
           {245, 245, 245, 255}, alpha);
}

void SceneDrawer::FillRect(const PixelRect& rect, Color color, float alpha) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, Scaled(color.a, alpha));
  const SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace m3
