/*
 * Turns the scene's components into an ordered list of painter calls, and sums such calls up into
 * a fingerprint. A walk clears the screen, goes through the shown cameras with their sorted
 * sprites, then lays the interface over them. The fingerprint is itself a painter, so it takes the
 * same calls as one that draws. Its value depends on the order of the calls as well as on their
 * arguments.
 */
#include "platform/sdl/SceneWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/UiLayout.h"

namespace m3 {
namespace {

// A disabled button is shown greyed.
constexpr Color kDisabledTint{150, 150, 150, 255};
// A button under the finger darkens, so a tap is seen to land before the game answers it.
constexpr Color kPressedTint{185, 185, 185, 255};

// Multiplies two channels as shares of 255, rounded to nearest: 200 with 150 gives 30127 / 255 =
// 118, and 255 leaves the other value as it is.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Rounds outwards so no partly covered pixel is lost: x 10.2 with width 5.5 ends at 15.7, giving a
// box from 10 to 16.
PixelBox Enclosing(const PixelRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width));
  const int y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, x1 - x0, y1 - y0};
}

void WalkSprite(const Sprite& sprite, const CameraView& view, ScenePainter& painter) {
  if (sprite.picture.empty() || sprite.color.a == 0) return;
  const Object& o = sprite.object();
  const Vec2 scale = o.worldScale();
  // Scale may be negative. The sign is kept to tell the painter to mirror, while the corners below
  // use the absolute size so the rectangle never turns inside out.
  const float w = sprite.size.x * scale.x;
  const float h = sprite.size.y * scale.y;
  const Vec2 at = o.position();
  // Edges taken from world coordinates and snapped to whole pixels: neighbouring cells share an
  // edge exactly, with no seam of background between them.
  const Vec2 a = view.ToPixel({at.x - std::fabs(w) * 0.5f, at.y + std::fabs(h) * 0.5f});
  const Vec2 b = view.ToPixel({at.x + std::fabs(w) * 0.5f, at.y - std::fabs(h) * 0.5f});
  const float x0 = std::round(a.x);
  const float y0 = std::round(a.y);
  // The size is the difference of the rounded edges, not a rounded size: edges at 10.4 and 20.6
  // give 10 and 21, so 11 wide, and a neighbour starting at 20.6 begins at 21 too.
  const PixelBox rect{static_cast<int>(x0), static_cast<int>(y0),
                      static_cast<int>(std::round(b.x) - x0),
                      static_cast<int>(std::round(b.y) - y0)};
  painter.Sprite(sprite.picture, rect, w < 0.0f, h < 0.0f, sprite.color);
}

void WalkSlider(const Slider& slider, const PixelRect& rect, float alpha, ScenePainter& painter) {
  const float span = slider.maxValue - slider.minValue;
  // An empty or reversed range puts the slider at its start instead of dividing by zero; from 0 to
  // 10, a value of 2.5 gives 0.25.
  const float t =
      span > 0.0f ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
  const float trackHeight = rect.height * 0.3f;
  const PixelRect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width,
                        trackHeight};
  painter.Fill(track, {60, 60, 80, 255}, alpha);
  painter.Fill({track.x, track.y, track.width * t, track.height}, {250, 200, 80, 255}, alpha);
  const float knob = rect.height;
  // The knob is half as wide as it is high and centred on the value, so at either end half of it
  // reaches past the track: 40 high is 20 wide and overhangs by 10.
  painter.Fill({rect.x + rect.width * t - knob * 0.25f, rect.y, knob * 0.5f, knob},
               {245, 245, 245, 255}, alpha);
}

void WalkImage(const Image& image, const PixelRect& rect, Color tint, float alpha,
               ScenePainter& painter) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  // The tint touches the colours alone; the image's own alpha and the element's alpha go on
  // separately.
  const Color c{Mix(image.color.r, tint.r), Mix(image.color.g, tint.g), Mix(image.color.b, tint.b),
                image.color.a};
  PixelRect shown = rect;
  // Both the narrowed rectangle and the fill are passed on, so the painter can cut the picture by
  // the same share: 200 wide at 0.25 shows 50 pixels.
  shown.width = rect.width * fill;
  if (image.picture.empty()) {
    painter.Fill(shown, c, alpha);
  } else {
    painter.Image(image.picture, fill, shown, c, alpha);
  }
}

void WalkLabel(const Label& label, const UiLayout::Element& element, ScenePainter& painter) {
  if (label.text.empty() || label.color.a == 0) return;
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * element.scale));
  // At least one pixel, so an element with no width never asks for a wrap width of zero.
  const int wrap = static_cast<int>(std::lround(std::max(1.0f, element.rect.width)));
  painter.Label(label.text, pixelSize, wrap, element.rect, label.color, element.alpha);
}

void WalkElement(const UiLayout::Element& element, bool pressed, ScenePainter& painter) {
  if (element.alpha <= 0.0f) return;
  const Object& o = *element.object;
  const auto* button = o.Get<Button>();
  Color tint{};
  // Disabled is tested first, so a finger on a button that cannot be used does not make it look
  // pressed.
  if (button != nullptr && !button->interactable) {
    tint = kDisabledTint;
  } else if (button != nullptr && pressed) {
    tint = kPressedTint;
  }
  // Order matters when one object holds several of these: the image lies underneath, the slider
  // over it and the text on top.
  if (const auto* image = o.Get<Image>())
    WalkImage(*image, element.rect, tint, element.alpha, painter);
  if (const auto* slider = o.Get<Slider>())
    WalkSlider(*slider, element.rect, element.alpha, painter);
  if (const auto* label = o.Get<Label>()) WalkLabel(*label, element, painter);
}

}  // namespace

void SceneWalk::Walk(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
                     const Object* pressed, ScenePainter& painter) {
  painter.Clear();
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    if (const auto* camera = o->Get<Camera>()) WalkCamera(runtime, *camera, screen, painter);
  }
  painter.BeginInterface();
  const UiLayout layout(runtime, screen, poses);
  for (const auto& element : layout.elements()) {
    WalkElement(element, element.object == pressed, painter);
  }
}

void SceneWalk::WalkCamera(const Runtime& runtime, const Camera& camera, ScreenSize screen,
                           ScenePainter& painter) {
  const CameraView view(camera, screen);
  painter.BeginCamera(Enclosing(view.viewport()), camera.background);
  sprites_.clear();
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    // Goes through the components one by one, so an object holding several sprites has each of
    // them collected.
    for (const auto& c : o->components()) {
      if (const auto* s = dynamic_cast<const Sprite*>(c.get())) sprites_.push_back(s);
    }
  }
  // Sorting order first; equal orders keep creation order, as the scene was built.
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const Sprite* a, const Sprite* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Sprite* s : sprites_) WalkSprite(*s, view, painter);
}

// Each byte is mixed into the sum of those before it, so the same bytes in another order normally
// give another value.
void FrameFingerprint::Add(const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    hash_ ^= p[i];
    hash_ *= 1099511628211ull;
  }
}

void FrameFingerprint::Add(const std::string& text) {
  // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise feed
  // the same bytes as "a" then "bc".
  Add(text.size());
  Add(text.data(), text.size());
}

void FrameFingerprint::Add(const PixelRect& rect) {
  // Floats are summed by their bytes, so 0.0 and -0.0 count as different although they compare
  // equal.
  Add(rect.x);
  Add(rect.y);
  Add(rect.width);
  Add(rect.height);
}

void FrameFingerprint::Add(Color color) {
  const std::uint8_t bytes[] = {color.r, color.g, color.b, color.a};
  Add(bytes, sizeof bytes);
}

// Each kind of call starts with its own letter, so calls of different kinds with like arguments do
// not feed the same bytes.
void FrameFingerprint::Clear() { Add('C'); }

void FrameFingerprint::BeginCamera(const PixelBox& viewport, Color background) {
  Add('V');
  Add(viewport);
  Add(background);
}

void FrameFingerprint::BeginInterface() { Add('U'); }

void FrameFingerprint::Sprite(const std::string& picture, const PixelBox& rect, bool flipX,
                              bool flipY, Color color) {
  Add('S');
  Add(picture);
  Add(rect);
  Add(flipX);
  Add(flipY);
  Add(color);
}

void FrameFingerprint::Image(const std::string& picture, float fill, const PixelRect& rect,
                             Color color, float alpha) {
  Add('I');
  Add(picture);
  Add(fill);
  Add(rect);
  Add(color);
  Add(alpha);
}

void FrameFingerprint::Fill(const PixelRect& rect, Color color, float alpha) {
  Add('F');
  Add(rect);
  Add(color);
  Add(alpha);
}

void FrameFingerprint::Label(const std::string& text, int pixelSize, int wrapWidth,
                             const PixelRect& box, Color color, float alpha) {
  Add('L');
  Add(text);
  // Size and wrap width count beside the text, as the same words rendered otherwise look
  // different.
  Add(pixelSize);
  Add(wrapWidth);
  Add(box);
  Add(color);
  Add(alpha);
}

}  // namespace m3
