#include "platform/sdl/LinearStretch.h"

#include <vector>

namespace m3 {
namespace {

constexpr int kPrecision = 7;
constexpr int kFracOne = 1 << kPrecision;
constexpr std::int64_t kFpOne = std::int64_t{1} << 16;

// Where each stretched row (or column) samples the source: the first of the two source pixels
// and the weight of the second, in 1/128.
struct Sample {
  int index = 0;
  int frac = 0;       // weight of pixel index + 1
  bool held = false;  // beyond the first or the last pixel centre: the edge pixel itself
};

class Axis {
 public:
  Axis(int sourceSize, int stretchedSize) : source_(sourceSize) {
    step_ =
        static_cast<std::int64_t>(static_cast<std::int32_t>((kFpOne * sourceSize) / stretchedSize));
    // The first stretched pixel's centre in source coordinates, rounded as the renderer does.
    const std::int64_t half = kFpOne / 2;
    const std::int64_t x0 = step_ * (half >> 16) + ((step_ * (half & 0xFFFF) + 0x8000) >> 16);
    start_ = x0 - half;
    std::int64_t at = start_;
    for (int i = 0; i < stretchedSize; ++i, at += step_) {
      if (at < 0) {
        ++leading_;
      } else if ((at >> 16) > sourceSize - 2) {
        ++trailing_;
      }
    }
    size_ = stretchedSize;
  }

  [[nodiscard]] Sample At(int i) const {
    if (i < leading_) return {0, 0, true};
    if (i > size_ - 1 - trailing_) return {source_ - 1, 0, true};
    const std::int64_t at = start_ + step_ * i;
    return {static_cast<int>(at >> 16),
            static_cast<int>((at >> (16 - kPrecision)) & (kFracOne - 1)), false};
  }

 private:
  int source_;
  int size_ = 0;
  std::int64_t step_ = 0;
  std::int64_t start_ = 0;
  int leading_ = 0;
  int trailing_ = 0;
};

}  // namespace

void StretchLinear(const PixelBuffer& source, int width, int height, const StretchWindow& window,
                   std::uint8_t* out, int outPitch) {
  const Axis rows(source.height, height);
  const Axis columns(source.width, width);
  // Columns: the left source pixel (of the pair) and the weight of the right one. A held left
  // edge weighs pixels 0 and 1 as 1 and 0, a held right edge the last two as 0 and 1.
  std::vector<int> left(static_cast<std::size_t>(window.width));
  std::vector<int> weight(static_cast<std::size_t>(window.width));
  for (int j = 0; j < window.width; ++j) {
    const Sample s = columns.At(window.x + j);
    if (!s.held) {
      left[j] = s.index;
      weight[j] = s.frac;
    } else if (s.index == 0) {
      left[j] = 0;
      weight[j] = 0;
    } else {
      left[j] = source.width - 2;
      weight[j] = kFracOne;
    }
  }
  for (int i = 0; i < window.height; ++i) {
    const Sample r = rows.At(window.y + i);
    const std::uint8_t* row0 = source.pixels + static_cast<std::ptrdiff_t>(r.index) * source.pitch;
    const std::uint8_t* row1 = r.held ? row0 : row0 + source.pitch;
    const int below = r.held ? 0 : r.frac;
    const int above = kFracOne - below;
    std::uint8_t* to = out + static_cast<std::ptrdiff_t>(i) * outPitch;
    for (int j = 0; j < window.width; ++j) {
      const std::uint8_t* a0 = row0 + left[j] * 4;
      const std::uint8_t* a1 = row1 + left[j] * 4;
      const int w1 = weight[j];
      const int w0 = kFracOne - w1;
      for (int c = 0; c < 4; ++c) {
        // Down first at full precision, then across; one rounding down at the end.
        const int l = a0[c] * above + a1[c] * below;
        const int rr = a0[c + 4] * above + a1[c + 4] * below;
        const int v = (l * w0 + rr * w1) >> (2 * kPrecision);
        to[j * 4 + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
  }
}

}  // namespace m3
