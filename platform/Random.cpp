/*
 * Makes the random integers behind Random::Range and the names that traces and errors give to
 * draws. Range sends an untraced draw from a non-empty range of a seeded source straight to the
 * engine; other draws come through Drawn, which calls the source's Next and then counts and
 * records the result. Both ways end in DrawFrom for a seeded source, so tracing does not change
 * its numbers. The engine makes 312 numbers per Refill and hands them out one by one, while the
 * scripted source reduces listed values to the range.
 */
#include "platform/Random.h"

#include <filesystem>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace m3 {

namespace detail {
namespace {

constexpr std::array<Reciprocal, kReciprocalSpans + 1> MakeReciprocals() {
  // Entry 0 stays zero and is no usable span. For span 4 the entry is 2^126: times 7 it leaves 3 *
  // 2^126 after wrapping, and that times 4 has 3 above the low 128 bits, which is 7 % 4.
  std::array<Reciprocal, kReciprocalSpans + 1> made{};
  // ceil(2^128 / d) = floor((2^128 - 1) / d) + 1, which wraps to 0 for d = 1.
  for (std::uint64_t d = 1; d <= kReciprocalSpans; ++d) made[d] = ~Reciprocal{0} / d + 1;
  return made;
}

}  // namespace

constinit const std::array<Reciprocal, kReciprocalSpans + 1> kReciprocals = MakeReciprocals();

}  // namespace detail

MersenneTwister64::MersenneTwister64(std::uint64_t seed) {
  state_[0] = seed;
  for (std::size_t i = 1; i < kSize; ++i) {
    state_[i] = 6364136223846793005ull * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
  }
}

namespace {

constexpr std::uint64_t kUpperBits = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLowerBits = ~kUpperBits;

// The next state word from this word's upper bits, the next word's lower bits and the word
// kShift places on.
std::uint64_t Twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t far) {
  const std::uint64_t y = (upper & kUpperBits) | (lower & kLowerBits);
  // 0 - 1 is all ones and 0 - 0 is zero, so the constant is mixed in for an odd y without a
  // branch.
  return far ^ (y >> 1) ^ ((std::uint64_t{0} - (y & 1)) & 0xB5026F5AA96619E9ull);
}

std::uint64_t Temper(std::uint64_t z) {
  z ^= (z >> 29) & 0x5555555555555555ull;
  z ^= (z << 17) & 0x71D67FFFEDA60000ull;
  z ^= (z << 37) & 0xFFF7EEE000000000ull;
  return z ^ (z >> 43);
}

}  // namespace

void MersenneTwister64::Refill() {
  constexpr std::size_t kShift = 156;
  std::uint64_t* x = state_.data();
  std::size_t k = 0;
#if defined(__SSE2__)
  // Two words at a time: no word a pair reads is one the same pair writes.
  const __m128i upperBits = _mm_set1_epi64x(static_cast<long long>(kUpperBits));
  const __m128i lowerBits = _mm_set1_epi64x(static_cast<long long>(kLowerBits));
  const __m128i matrix = _mm_set1_epi64x(static_cast<long long>(0xB5026F5AA96619E9ull));
  const __m128i one = _mm_set1_epi64x(1);
  auto load = [x](std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + at));
  };
  auto twistTwo = [&](std::size_t at, std::size_t far) {
    const __m128i y =
        _mm_or_si128(_mm_and_si128(load(at), upperBits), _mm_and_si128(load(at + 1), lowerBits));
    const __m128i odd = _mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(y, one));
    const __m128i next =
        _mm_xor_si128(_mm_xor_si128(load(far), _mm_srli_epi64(y, 1)), _mm_and_si128(odd, matrix));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(x + at), next);
  };
  // Ends at k = 156 exactly, where the far word comes round to x[0], already new. The next loop
  // ends at k = 310, leaving the last two words to the scalar code below.
  for (; k < kSize - kShift; k += 2) twistTwo(k, k + kShift);
  for (; k + 2 < kSize; k += 2) twistTwo(k, k + kShift - kSize);
#endif
  for (; k < kSize - kShift; ++k) x[k] = Twist(x[k], x[k + 1], x[k + kShift]);
  for (; k < kSize - 1; ++k) x[k] = Twist(x[k], x[k + 1], x[k + kShift - kSize]);
  x[kSize - 1] = Twist(x[kSize - 1], x[0], x[kShift - 1]);
  for (std::size_t i = 0; i < kSize; ++i) tempered_[i] = Temper(x[i]);
  next_ = 0;
}

namespace {

std::string RangeText(int lo, int hi) {
  return "[" + std::to_string(lo) + "," + std::to_string(hi) + ")";
}

}  // namespace

std::string Random::Site::Name() const {
  if (onCell) {
    return std::string(given) + " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
  }
  if (!given.empty()) return std::string(given);
  return std::filesystem::path(where.file_name()).filename().string() + ":" +
         std::to_string(where.line());
}

int Random::Drawn(int lo, int hi, const Site& at) {
  // An empty range gives its lower end and uses up no value.
  const int result = hi <= lo ? lo : Next(lo, hi, at);
  // An empty range counts as a draw as well, but a draw whose Next throws is neither counted nor
  // traced.
  ++draws_;
  if (tracing_) trace_.push_back({at.Name(), lo, hi, result});
  return result;
}

int SeededRandom::Next(int lo, int hi, const Site& /*site*/) { return DrawFrom(engine_, lo, hi); }

int ScriptedRandom::Next(int lo, int hi, const Site& site) {
  if (next_ >= values_.size()) {
    throw RandomExhausted("random: the scripted list ran out at draw " + std::to_string(next_ + 1) +
                          " from " + RangeText(lo, hi) + " at " + site.Name());
  }
  // Widened first, since hi - lo can pass the range of an int. With -1 listed and [2,7) asked for,
  // -1 % 5 is -1, raised to 4, and the result is 6.
  const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
  std::int64_t v = values_[next_++] % span;
  if (v < 0) v += span;
  return static_cast<int>(lo + v);
}

int NoRandom::Next(int lo, int hi, const Site& site) {
  throw RandomExhausted("random: a draw from " + RangeText(lo, hi) + " at " + site.Name() +
                        " needs a `random` list or a `seed`");
}

}  // namespace m3
