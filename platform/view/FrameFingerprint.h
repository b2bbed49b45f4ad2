#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/view/DrawTarget.h"

namespace m3 {

// A frame summed up instead of drawn: the scene walk told to it gives one number, and two frames
// with the same number look the same (every picture, text, place, size, colour and alpha
// drawn, in order). A backend draws again only when the number changes; the pictures and texts
// are not looked at, so it costs a walk and no drawing.
class FrameFingerprint : public DrawTarget {
 public:
  // `steps`, when given, gets the value after each drawing call (all but Picture, Text and
  // EndFrame): two frames that agree up to call k look the same up to there.
  explicit FrameFingerprint(std::vector<std::uint64_t>* steps = nullptr) : steps_(steps) {
    if (steps_ != nullptr) steps_->clear();
  }
  [[nodiscard]] std::uint64_t value() const { return hash_; }

  void Clear() override {
    Add('C');
    Step();
  }
  void Clip(const PixelBox* box) override;
  void FillOpaque(const PixelBox& box, Color color) override;
  void FillBlended(const PixelRect& rect, Color color) override;
  TextureRef Picture(const std::string& name) override;
  TextureRef Text(const std::string& text, int pixelSize, int wrapWidth) override;
  void Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
            Color tint) override;
  void CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint, bool flipX,
                  bool flipY) override;
  void EndFrame() override {}

 private:
  void Bytes(const void* bytes, std::size_t count);
  void Add(char c) { Bytes(&c, 1); }
  void Add(int value) { Bytes(&value, sizeof value); }
  void Add(float value) { Bytes(&value, sizeof value); }
  void Add(const std::string& text);
  void Add(const PixelBox& box);
  void Add(const PixelRect& rect);
  void Add(Color color);

  void Step() {
    if (steps_ != nullptr) steps_->push_back(hash_);
  }

  std::vector<std::uint64_t>* steps_;
  std::uint64_t hash_ = 14695981039346656037ull;  // 64-bit FNV-1a
};

}  // namespace m3
