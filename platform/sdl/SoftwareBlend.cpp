#include "platform/sdl/SoftwareBlend.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace m3 {
namespace {

// v / 255 for every v up to 255 x 255, without dividing.
constexpr std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// The same for two 16-bit lanes of a word at once (bits 0-15 and 16-31), each up to 255 x 255:
// no lane carries into the other.
constexpr std::uint32_t Div255Pair(std::uint32_t v) {
  return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

constexpr std::uint32_t kPairMask = 0x00FF00FFu;

// A pixel's bytes R, G, B, A as a word: R in bits 0-7 ... A in bits 24-31.
std::uint32_t Load(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

void Store(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

using Table = std::array<std::uint8_t, 256>;

#if defined(__SSE2__)
// Four pixels `from` over the four at `d` through `blend`, which takes two of each in 16-bit lanes.
template <class Blend>
void BlendFour(__m128i from, std::uint8_t* d, Blend blend) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i low = blend(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(under, zero));
  const __m128i high = blend(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(under, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
}

// Div255 in each 16-bit lane.
__m128i Div255Lanes(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)),
                        8);
}
#endif

Table Times(std::uint32_t factor) {
  Table t{};
  for (std::uint32_t v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>(Div255(v * factor));
  return t;
}

}  // namespace

void BlendTinted(const RgbaPixels& source, int x, int y, Color tint, const RgbaPixels& target) {
  const Table red = Times(tint.r);
  const Table green = Times(tint.g);
  const Table blue = Times(tint.b);
  const Table alpha = Times(tint.a);
#if defined(__SSE2__)
  const __m128i tintLanes =
      _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i full = _mm_set1_epi16(255);
  // Two pixels in 16-bit lanes: the same arithmetic as the loop below.
  const auto blend = [&](__m128i source2, __m128i under2) {
    const __m128i tinted = Div255Lanes(_mm_mullo_epi16(source2, tintLanes));
    __m128i each = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
    each = _mm_shufflehi_epi16(each, _MM_SHUFFLE(3, 3, 3, 3));  // each pixel's alpha, 4 times
    const __m128i times = Div255Lanes(_mm_mullo_epi16(tinted, each));
    const __m128i own =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, times), _mm_and_si128(alphaLanes, tinted));
    const __m128i kept = Div255Lanes(_mm_mullo_epi16(under2, _mm_sub_epi16(full, each)));
    return _mm_add_epi16(own, kept);
  };
#endif
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* s = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= source.width; i += 4, s += 16, d += 16) {
      BlendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), d, blend);
    }
#endif
    for (; i < source.width; ++i, s += 4, d += 4) {
      const std::uint32_t a = alpha[s[3]];
      if (a == 0) continue;  // nothing of it: what is there stays
      // Tinted, then times its alpha (v x 255 / 255 is v again, so a whole alpha changes
      // nothing), then over what is there, kept by the rest.
      const std::uint32_t rb =
          Div255Pair((std::uint32_t{red[s[0]]} | std::uint32_t{blue[s[2]]} << 16) * a);
      const std::uint32_t ga = Div255(green[s[1]] * a) | a << 16;
      const std::uint32_t keep = 255 - a;
      const std::uint32_t under = Load(d);
      const std::uint32_t keptRb = Div255Pair((under & kPairMask) * keep);
      const std::uint32_t keptGa = Div255Pair(((under >> 8) & kPairMask) * keep);
      Store(d, (rb + keptRb) | (ga + keptGa) << 8);
    }
  }
}

void BlendPlain(const RgbaPixels& source, int x, int y, const RgbaPixels& target) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Two pixels in 16-bit lanes, as the loop below: a clear pixel leaves what is there, a solid
  // one replaces it, any other is weighed in 1/256.
  const auto blend = [&](__m128i from, __m128i under) {
    __m128i each = _mm_shufflelo_epi16(from, _MM_SHUFFLE(3, 3, 3, 3));
    each = _mm_shufflehi_epi16(each, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i weight =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, each), _mm_and_si128(alphaLanes, full));
    const __m128i mixed =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, weight), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, each)), 8));
    const __m128i clear = _mm_cmpeq_epi16(each, zero);
    const __m128i solid = _mm_cmpeq_epi16(each, full);
    __m128i out = _mm_or_si128(_mm_and_si128(clear, under), _mm_andnot_si128(clear, mixed));
    out = _mm_or_si128(_mm_and_si128(solid, from), _mm_andnot_si128(solid, out));
    return out;
  };
#endif
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* s = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= source.width; i += 4, s += 16, d += 16) {
      const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      // Four solid pixels replace what is there, four clear ones leave it.
      const int solid =
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(from, alphaBytes), alphaBytes));
      if ((solid & 0x8888) == 0x8888) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), from);
        continue;
      }
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(from, alphaBytes), zero));
      if ((clear & 0x8888) == 0x8888) continue;
      BlendFour(from, d, blend);
    }
#endif
    for (; i < source.width; ++i, s += 4, d += 4) {
      const std::uint32_t a = s[3];
      if (a == 0) continue;
      if (a == 255) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = s[3];
        continue;
      }
      const std::uint32_t keep = 255 - a;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = ((s[c] * a) >> 8) + ((d[c] * keep) >> 8);
        d[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
      const std::uint32_t va = ((s[3] * 255u) >> 8) + ((d[3] * keep) >> 8);
      d[3] = static_cast<std::uint8_t>(va > 255 ? 255 : va);
    }
  }
}

void BlendFill(int x, int y, int width, int height, Color color, const RgbaPixels& target) {
  // Each channel's new value depends on its old one only: v x keep / 255 + the colour's share.
  const std::uint32_t a = color.a;
  const std::uint32_t keep = 255 - a;
  const std::uint32_t add[] = {Div255(color.r * a), Div255(color.g * a), Div255(color.b * a), a};
  std::array<Table, 4> table{};
  for (int c = 0; c < 4; ++c) {
    for (std::uint32_t v = 0; v < 256; ++v) {
      table[c][v] = static_cast<std::uint8_t>(Div255(keep * v) + add[c]);
    }
  }
  for (int row = 0; row < height; ++row) {
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes; the same arithmetic as the tables.
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i addLanes = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]),
                                            static_cast<short>(add[2]), static_cast<short>(add[3]),
                                            static_cast<short>(add[0]), static_cast<short>(add[1]),
                                            static_cast<short>(add[2]), static_cast<short>(add[3]));
    const __m128i zero = _mm_setzero_si128();
    const auto blend = [&](__m128i v) {
      return _mm_add_epi16(Div255Lanes(_mm_mullo_epi16(v, keepLanes)), addLanes);
    };
    for (; i + 4 <= width; i += 4) {
      auto* at = reinterpret_cast<__m128i*>(d + i * 4);
      const __m128i pixels = _mm_loadu_si128(at);
      const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero));
      const __m128i high = blend(_mm_unpackhi_epi8(pixels, zero));
      _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (std::uint8_t* p = d + i * 4; i < width; ++i, p += 4) {
      p[0] = table[0][p[0]];
      p[1] = table[1][p[1]];
      p[2] = table[2][p[2]];
      p[3] = table[3][p[3]];
    }
  }
}

}  // namespace m3
