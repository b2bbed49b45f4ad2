#pragma once

#include <cstdint>
#include <string>

namespace m3 {

// An exact decimal number of seconds, mantissa / 10^scale. Waits are given as decimals in the
// rules (0.2, 0.5, refillDelay x 0.5), and a frame clock in whole ticks must end them on the
// frame the decimal says: 0.5 s at 1/60 s is frame 30, never 31.
class Seconds {
 public:
  constexpr Seconds() = default;
  constexpr Seconds(std::int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}

  // The shortest decimal that reads back as this float: 0.2f is 0.2.
  static Seconds FromFloat(float value);
  static Seconds FromDouble(double value);
  // "0.25", "3", "1/60" style decimals only (no fractions here); false on a malformed text.
  static bool Parse(const std::string& text, Seconds& out);

  [[nodiscard]] std::int64_t mantissa() const { return mantissa_; }
  [[nodiscard]] int scale() const { return scale_; }
  [[nodiscard]] double value() const;

  friend Seconds operator*(Seconds a, Seconds b);
  friend Seconds operator+(Seconds a, Seconds b);

 private:
  std::int64_t mantissa_ = 0;
  int scale_ = 0;  // value = mantissa / 10^scale, scale >= 0
};

// The fixed simulation step as an exact fraction of a second.
struct FrameTime {
  std::int64_t numerator = 1;
  std::int64_t denominator = 60;

  [[nodiscard]] float asFloat() const {
    return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
  }
  [[nodiscard]] double asDouble() const {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
  }
  // How many whole frames must pass before `wait` has elapsed: at least one, since a wait never
  // ends in the frame it began.
  [[nodiscard]] std::int64_t FramesFor(Seconds wait) const;
  // "1/60" or a decimal such as "0.02"; false when the text is not a positive time.
  static bool Parse(const std::string& text, FrameTime& out);
};

}  // namespace m3
