/*
 * Folds the calls of a scene walk into one running hash: a letter for the kind of call, then its
 * arguments. Picture and Text hash what was asked for and hand back the same dummy texture, so
 * Copy and CopySprite can ignore theirs. Drawing calls end with Step, which records the hash so
 * far when a list was given.
 */
#include "platform/view/FrameFingerprint.h"

namespace m3 {
namespace {

// Any texture: the walk only asks whether there is one and how big it is. Pictures and texts
// count as one unit square, so a bar's share or a text's fit still follows what is asked.
const char kAnyTexture = 0;
constexpr TextureRef kTexture{&kAnyTexture, 1, 1};

}  // namespace

void FrameFingerprint::Bytes(const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    // FNV-1a needs the xor before the multiply; the unsigned product simply wraps at 64 bits.
    hash_ ^= p[i];
    hash_ *= 1099511628211ull;
  }
}

void FrameFingerprint::Add(const std::string& text) {
  // The length goes first to mark where a text ends: "ab" then "c" must not hash the same bytes as
  // "a" then "bc".
  Add(static_cast<int>(text.size()));
  Bytes(text.data(), text.size());
}

void FrameFingerprint::Add(const PixelBox& box) {
  Add(box.x);
  Add(box.y);
  Add(box.width);
  Add(box.height);
}

void FrameFingerprint::Add(const PixelRect& rect) {
  Add(rect.x);
  Add(rect.y);
  Add(rect.width);
  Add(rect.height);
}

void FrameFingerprint::Add(Color color) {
  const std::uint8_t bytes[] = {color.r, color.g, color.b, color.a};
  Bytes(bytes, sizeof bytes);
}

void FrameFingerprint::Clip(const PixelBox* box) {
  Add('K');
  if (box != nullptr) Add(*box);
  Step();
}

void FrameFingerprint::FillOpaque(const PixelBox& box, Color color) {
  Add('O');
  Add(box);
  Add(color);
  Step();
}

void FrameFingerprint::FillBlended(const PixelRect& rect, Color color) {
  Add('B');
  Add(rect);
  Add(color);
  Step();
}

TextureRef FrameFingerprint::Picture(const std::string& name) {
  Add('P');
  Add(name);
  return kTexture;
}

TextureRef FrameFingerprint::Text(const std::string& text, int pixelSize, int wrapWidth) {
  Add('T');
  Add(text);
  Add(pixelSize);
  Add(wrapWidth);
  return kTexture;
}

void FrameFingerprint::Copy(const TextureRef&, const PixelBox* source, const PixelRect& dest,
                            Color tint) {
  Add('I');
  if (source != nullptr) Add(*source);
  Add(dest);
  Add(tint);
  Step();
}

void FrameFingerprint::CopySprite(const TextureRef&, const PixelRect& dest, Color tint, bool flipX,
                                  bool flipY) {
  Add('S');
  Add(dest);
  Add(tint);
  // Both flips share one byte: flipX alone gives 1, flipY alone 2, both 3.
  Add(static_cast<char>((flipX ? 1 : 0) | (flipY ? 2 : 0)));
  Step();
}

}  // namespace m3
