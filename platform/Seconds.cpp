#include "platform/Seconds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace m3 {
namespace {

__extension__ typedef __int128 Wide;  // products of two 64-bit values, exactly

// The finest step kept: 10^-18 s. Finer digits are dropped, so every power of ten the clock
// takes (at most 10^18 times a 64-bit value) fits the 128-bit arithmetic.
constexpr int kFinestScale = 18;

// Keeps mantissa and scale in range; beyond 18 digits the extra precision is dropped.
Seconds Normalised(Wide mantissa, int scale) {
  while (scale > kFinestScale) {
    mantissa /= 10;
    --scale;
  }
  while (scale > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --scale;
  }
  while (scale > 0 && (mantissa > std::numeric_limits<std::int64_t>::max() ||
                       mantissa < std::numeric_limits<std::int64_t>::min())) {
    mantissa /= 10;
    --scale;
  }
  // Whole seconds beyond the 64-bit range: the longest wait there is, not a wrapped one.
  if (mantissa > std::numeric_limits<std::int64_t>::max()) {
    return {std::numeric_limits<std::int64_t>::max(), 0};
  }
  if (mantissa < std::numeric_limits<std::int64_t>::min()) {
    return {std::numeric_limits<std::int64_t>::min(), 0};
  }
  return {static_cast<std::int64_t>(mantissa), scale};
}

// Reads the output of std::to_chars or a hand-written decimal: [-]digits[.digits][e[+-]digits].
bool ParseDecimal(const char* begin, const char* end, Seconds& out) {
  bool negative = false;
  if (begin != end && *begin == '-') {
    negative = true;
    ++begin;
  }
  Wide mantissa = 0;
  int scale = 0;
  bool digits = false;
  bool fraction = false;
  const char* p = begin;
  for (; p != end; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits = true;
      if (mantissa < (static_cast<Wide>(1) << 100)) {
        mantissa = mantissa * 10 + (*p - '0');
        if (fraction) ++scale;
      } else if (!fraction) {
        return false;
      }
    } else if (*p == '.' && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  int exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    auto [ptr, ec] = std::from_chars(p + (p != end && *p == '+' ? 1 : 0), end, exponent);
    if (ec != std::errc() || ptr != end) return false;
    p = end;
  }
  if (p != end) return false;
  if (mantissa == 0) exponent = 0;
  // Past these an exponent can only overflow (refused below) or round to nothing.
  constexpr int kWidestExponent = 1000;
  if (exponent > kWidestExponent) return false;
  if (exponent < -kWidestExponent) exponent = -kWidestExponent;
  scale -= exponent;
  while (scale < 0) {
    mantissa *= 10;
    ++scale;
    if (mantissa > std::numeric_limits<std::int64_t>::max()) return false;
  }
  out = Normalised(negative ? -mantissa : mantissa, scale);
  return true;
}

Wide PowerOfTen(int n) {
  Wide result = 1;
  for (int i = 0; i < n; ++i) result *= 10;
  return result;
}

// The shortest decimal that reads back as `value`, worked out.
Seconds ShortestDecimal(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  Seconds out;
  if (ec != std::errc() || !ParseDecimal(buffer, end, out)) return {};
  return out;
}

}  // namespace

Seconds Seconds::FromFloat(float value) {
  // Waits ask for the same few lengths again and again: the last answers are kept, per thread.
  struct Answer {
    std::uint32_t bits;
    Seconds seconds;
  };
  thread_local std::array<Answer, 4> answers{};
  thread_local std::size_t answered = 0;
  thread_local std::size_t next = 0;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < answered; ++i) {
    if (answers[i].bits == bits) return answers[i].seconds;
  }
  const Seconds out = ShortestDecimal(value);
  answers[next] = {bits, out};
  next = (next + 1) % answers.size();
  answered = std::min(answered + 1, answers.size());
  return out;
}

Seconds Seconds::FromDouble(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  Seconds out;
  if (ec != std::errc() || !ParseDecimal(buffer, end, out)) return {};
  return out;
}

bool Seconds::Parse(const std::string& text, Seconds& out) {
  return ParseDecimal(text.data(), text.data() + text.size(), out);
}

double Seconds::value() const {
  return static_cast<double>(mantissa_) / static_cast<double>(PowerOfTen(scale_));
}

Seconds operator*(Seconds a, Seconds b) {
  return Normalised(static_cast<Wide>(a.mantissa_) * b.mantissa_, a.scale_ + b.scale_);
}

Seconds operator+(Seconds a, Seconds b) {
  const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  const Wide sum = static_cast<Wide>(a.mantissa_) * PowerOfTen(scale - a.scale_) +
                   static_cast<Wide>(b.mantissa_) * PowerOfTen(scale - b.scale_);
  return Normalised(sum, scale);
}

std::int64_t FrameTime::FramesFor(Seconds wait) const {
  if (wait.mantissa() <= 0) return 1;
  // frames * numerator / denominator >= mantissa / 10^scale
  const Wide needed = static_cast<Wide>(wait.mantissa()) * denominator;
  const Wide perFrame = static_cast<Wide>(numerator) * PowerOfTen(wait.scale());
  const Wide frames = (needed + perFrame - 1) / perFrame;
  if (frames < 1) return 1;
  if (frames > std::numeric_limits<std::int64_t>::max() / 2) {
    return std::numeric_limits<std::int64_t>::max() / 2;
  }
  return static_cast<std::int64_t>(frames);
}

bool FrameTime::Parse(const std::string& text, FrameTime& out) {
  const auto slash = text.find('/');
  if (slash != std::string::npos) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    const char* s = text.data();
    auto r1 = std::from_chars(s, s + slash, a);
    auto r2 = std::from_chars(s + slash + 1, s + text.size(), b);
    if (r1.ec != std::errc() || r1.ptr != s + slash || r2.ec != std::errc() ||
        r2.ptr != s + text.size() || a <= 0 || b <= 0) {
      return false;
    }
    out = {a, b};
    return true;
  }
  Seconds decimal;
  if (!Seconds::Parse(text, decimal) || decimal.mantissa() <= 0 || decimal.scale() > 18) {
    return false;
  }
  out = {decimal.mantissa(), static_cast<std::int64_t>(PowerOfTen(decimal.scale()))};
  return true;
}

}  // namespace m3
