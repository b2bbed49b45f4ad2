/*
 * Turns the scene into calls on a draw target, back to front: first the active cameras with their
 * backgrounds and sprites, then the interface elements in the layout's order. Sprites go from
 * world units to pixels through a CameraView, while elements arrive with their rectangle, scale
 * and alpha worked out. The clip is state held by the target, so it has to be lifted between the
 * cameras and the interface.
 */
#include "platform/view/SceneWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace m3 {
namespace {

// A disabled button is shown greyed.
constexpr Color kDisabledTint{150, 150, 150, 255};
// A button under the finger darkens, so a tap is seen to land before the game answers it.
constexpr Color kPressedTint{185, 185, 185, 255};

// Rounds to the nearest value and stays within a byte: 255 at alpha 0.5 gives 128.
std::uint8_t Scaled(std::uint8_t channel, float alpha) {
  return static_cast<std::uint8_t>(
      std::lround(std::clamp(static_cast<float>(channel) * alpha, 0.0f, 255.0f)));
}

// Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other unchanged,
// 200 with 150 gives 118.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Grows outward to whole pixels, so a partly covered pixel is kept: x 10.4 with width 5.2 becomes
// 10 to 16.
PixelBox Enclosing(const PixelRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width));
  const int y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The camera's clip area in pixels, inside its viewport; the viewport when it has none.
PixelBox ClipArea(const Camera& camera, const CameraView& view, const PixelBox& viewport) {
  if (!camera.clipArea) return viewport;
  // World y runs up and pixel y down, so the top-left pixel corner comes from the smallest x and
  // the largest y.
  const Vec2 a = view.ToPixel({camera.clipArea->min.x, camera.clipArea->max.y});
  const Vec2 b = view.ToPixel({camera.clipArea->max.x, camera.clipArea->min.y});
  const int x0 = std::max(viewport.x, static_cast<int>(std::lround(a.x)));
  const int y0 = std::max(viewport.y, static_cast<int>(std::lround(a.y)));
  // The size is rounded by itself and added to the rounded corner, so it does not change by a
  // pixel with the corner's fraction: edges at 10.4 and 20.6 give 10 to 20, though 20.6 alone
  // would round to 21.
  const int x1 =
      std::min(viewport.x + viewport.width,
               static_cast<int>(std::lround(a.x)) + static_cast<int>(std::lround(b.x - a.x)));
  const int y1 =
      std::min(viewport.y + viewport.height,
               static_cast<int>(std::lround(a.y)) + static_cast<int>(std::lround(b.y - a.y)));
  // An area wholly outside the viewport becomes an empty box instead of one with a negative size.
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SceneWalk::Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
                     const Object* pressed) {
  // Outside every viewport stay black bars.
  target_.Clear();
  // Cameras are drawn in the runtime's object order, so where two viewports overlap the later one
  // covers the earlier.
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    if (const auto* camera = o->Get<Camera>()) DrawCamera(runtime, *camera, screen);
  }
  // The last camera's clip would otherwise cut off the interface.
  target_.Clip(nullptr);
  const UiLayout layout(runtime, screen, poses);
  for (const auto& element : layout.elements()) DrawElement(element, element.object == pressed);
  target_.EndFrame();
}

void SceneWalk::DrawCamera(const Runtime& runtime, const Camera& camera, ScreenSize screen) {
  const CameraView view(camera, screen);
  const PixelBox clip = Enclosing(view.viewport());
  target_.Clip(&clip);
  target_.FillOpaque(clip, camera.background);

  std::vector<const Sprite*> sprites;
  sprites.reserve(runtime.objects().size());
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    // Goes through the components themselves, so an object carrying several sprites has them all
    // drawn.
    for (const auto& c : o->components()) {
      if (const auto* s = dynamic_cast<const Sprite*>(c.get())) sprites.push_back(s);
    }
  }
  // Sorting order first; equal orders keep creation order, as the scene was built.
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const PixelBox area = ClipArea(camera, view, clip);
  // The box last sent to the target, compared by address: Clip is called again only when the
  // sprites switch between the viewport and the clip area.
  const PixelBox* current = &clip;
  for (const Sprite* s : sprites) {
    const PixelBox* wanted = s->clipped ? &area : &clip;
    if (wanted != current) target_.Clip(wanted);
    current = wanted;
    DrawSprite(*s, view);
  }
}

void SceneWalk::DrawSprite(const Sprite& sprite, const CameraView& view) {
  if (sprite.picture.empty() || sprite.color.a == 0) return;
  const TextureRef texture = target_.Picture(sprite.picture);
  if (texture.handle == nullptr) return;
  const Object& o = sprite.object();
  const Vec2 scale = o.worldScale();
  const float w = sprite.size.x * scale.x;
  const float h = sprite.size.y * scale.y;
  const Vec2 at = o.position();
  // Edges taken from world coordinates and snapped to whole pixels: neighbouring cells share an
  // edge exactly, with no seam of background between them.
  const Vec2 a = view.ToPixel({at.x - std::fabs(w) * 0.5f, at.y + std::fabs(h) * 0.5f});
  const Vec2 b = view.ToPixel({at.x + std::fabs(w) * 0.5f, at.y - std::fabs(h) * 0.5f});
  const PixelRect dest{std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x),
                       std::round(b.y) - std::round(a.y)};
  // The rectangle was built from absolute sizes, so a negative width or height survives only as a
  // flip. A negative size under a negative scale cancels out and is not mirrored.
  target_.CopySprite(texture, dest, sprite.color, w < 0.0f, h < 0.0f);
}

void SceneWalk::DrawElement(const UiLayout::Element& element, bool pressed) {
  if (element.alpha <= 0.0f) return;
  const Object& o = *element.object;
  const auto* button = o.Get<Button>();
  Color tint{};
  // Disabled is tested first, so a button switched off under the finger shows grey and not
  // pressed.
  if (button != nullptr && !button->interactable) {
    tint = kDisabledTint;
  } else if (button != nullptr && pressed) {
    tint = kPressedTint;
  }
  // One object may carry several of these; the label comes last to lie over its own image. The
  // button's tint reaches the image alone.
  if (const auto* image = o.Get<Image>()) DrawImage(*image, element.rect, tint, element.alpha);
  if (const auto* slider = o.Get<Slider>()) DrawSlider(*slider, element.rect, element.alpha);
  if (const auto* label = o.Get<Label>()) DrawLabel(*label, element);
}

void SceneWalk::DrawImage(const Image& image, const PixelRect& rect, Color tint, float alpha) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // An empty bar has to stop here, since the source box below is kept at least one pixel wide.
  if (fill <= 0.0f) return;
  const Color c{Mix(image.color.r, tint.r), Mix(image.color.g, tint.g), Mix(image.color.b, tint.b),
                image.color.a};
  PixelRect shown = rect;
  // Box and picture are cut by the same share: at fill 0.25 a picture 200 wide shows its left 50
  // pixels over a quarter of the rectangle.
  shown.width = rect.width * fill;
  if (image.picture.empty()) {
    FillRect(shown, c, alpha);
    return;
  }
  const TextureRef texture = target_.Picture(image.picture);
  if (texture.handle == nullptr) return;
  // A bar fills from its left edge: show that share of the picture, unstretched.
  const PixelBox source{
      0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * fill))),
      texture.height};
  target_.Copy(texture, &source, shown, {c.r, c.g, c.b, Scaled(c.a, alpha)});
}

void SceneWalk::DrawLabel(const Label& label, const UiLayout::Element& element) {
  if (label.text.empty() || label.color.a == 0) return;
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * element.scale));
  // At least one pixel, so a box without width still gives a positive wrap width.
  const int wrap = static_cast<int>(std::lround(std::max(1.0f, element.rect.width)));
  const TextureRef text = target_.Text(label.text, pixelSize, wrap);
  if (text.handle == nullptr) return;
  // Text wider or taller than its box is shrunk to fit rather than spilling over its neighbours.
  const float fit = std::min({1.0f, element.rect.width / static_cast<float>(text.width),
                              element.rect.height / static_cast<float>(text.height)});
  // One factor for both sides keeps the letters' proportions: a text of 300 by 40 in a box of 150
  // by 40 is drawn 150 by 20.
  const float w = static_cast<float>(text.width) * fit;
  const float h = static_cast<float>(text.height) * fit;
  const PixelRect& r = element.rect;
  const PixelRect dest{std::round(r.x + (r.width - w) * 0.5f),
                       std::round(r.y + (r.height - h) * 0.5f), w, h};
  // The text comes in white, so the tint alone gives it the label's colour.
  target_.Copy(text, nullptr, dest,
               {label.color.r, label.color.g, label.color.b, Scaled(label.color.a, element.alpha)});
}

void SceneWalk::DrawSlider(const Slider& slider, const PixelRect& rect, float alpha) {
  // An empty or reversed range puts the knob at the left end and avoids dividing by zero; in a
  // range of 0 to 10, the value 2.5 gives 0.25.
  const float span = slider.maxValue - slider.minValue;
  const float t =
      span > 0.0f ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
  const float trackHeight = rect.height * 0.3f;
  const PixelRect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width,
                        trackHeight};
  FillRect(track, {60, 60, 80, 255}, alpha);
  FillRect({track.x, track.y, track.width * t, track.height}, {250, 200, 80, 255}, alpha);
  const float knob = rect.height;
  // The knob is half as wide as it is high and centred on the value: 40 high, it is 20 wide and
  // starts 10 to the left, so at either end half of it stands outside the rectangle.
  FillRect({rect.x + rect.width * t - knob * 0.25f, rect.y, knob * 0.5f, knob},
           {245, 245, 245, 255}, alpha);
}

void SceneWalk::FillRect(const PixelRect& rect, Color color, float alpha) {
  target_.FillBlended(rect, {color.r, color.g, color.b, Scaled(color.a, alpha)});
}

}  // namespace m3
