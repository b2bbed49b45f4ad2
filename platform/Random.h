#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// `value % span` for a span of at least 1. Spans up to kReciprocalSpans, all the game draws from,
// take a multiply by a kept reciprocal instead of a division; the answer is the same.
inline constexpr std::uint64_t kReciprocalSpans = 256;
namespace detail {
__extension__ using Reciprocal = unsigned __int128;
// ceil(2^128 / span) mod 2^128, by span.
extern const std::array<Reciprocal, kReciprocalSpans + 1> kReciprocals;
}  // namespace detail

inline std::uint64_t ReduceToSpan(std::uint64_t value, std::uint64_t span) {
  if (span > kReciprocalSpans) return value % span;
  // With c = ceil(2^128 / span), value % span is the top 128 bits of ((c * value) mod 2^128) * span
  // for every 64-bit value.
  using Wide = detail::Reciprocal;
  const Wide fraction = detail::kReciprocals[span] * value;
  const Wide low = Wide{static_cast<std::uint64_t>(fraction)} * span;
  const Wide high = Wide{static_cast<std::uint64_t>(fraction >> 64)} * span + (low >> 64);
  return static_cast<std::uint64_t>(high >> 64);
}

// The 64-bit Mersenne twister: the numbers of the standard library's std::mt19937_64 from the
// same seed, a block of 312 made and tempered at once, without branches.
class MersenneTwister64 {
 public:
  explicit MersenneTwister64(std::uint64_t seed);
  std::uint64_t operator()() {
    if (next_ == kSize) Refill();
    return tempered_[next_++];
  }

 private:
  static constexpr std::size_t kSize = 312;
  void Refill();

  std::array<std::uint64_t, kSize> state_;
  std::array<std::uint64_t, kSize> tempered_;
  std::size_t next_ = kSize;
};

// The one source of random integers. Every draw of the game goes through it, so a seed, or a
// scripted list of values, decides a whole run.
class Random {
 public:
  virtual ~Random() = default;

  // A uniform integer from [lo, hi). `site` names the draw for traces and error messages; when it
  // is empty the caller's source location is used.
  int Range(int lo, int hi, std::string_view site = {},
            std::source_location where = std::source_location::current());
  // A draw made for a cell, named "site (column, row)": the name is put together only when a
  // trace or an error needs it.
  int Range(int lo, int hi, std::string_view site, int column, int row);

  struct Draw {
    std::string site;
    int lo;
    int hi;
    int result;
  };
  // Every draw made so far, when tracing is on.
  void SetTracing(bool on) { tracing_ = on; }
  [[nodiscard]] const std::vector<Draw>& trace() const { return trace_; }
  [[nodiscard]] std::int64_t drawCount() const { return draws_; }

 protected:
  // Where a draw is made: named only when a trace or an error needs the name.
  struct Site {
    std::string_view given;
    std::source_location where;
    bool onCell = false;  // the name carries the cell below
    int column = 0;
    int row = 0;
    [[nodiscard]] std::string Name() const;
  };
  virtual int Next(int lo, int hi, const Site& site) = 0;

  // A number of [lo, hi) from a 64-bit engine's next number.
  static int DrawFrom(MersenneTwister64& engine, int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(ReduceToSpan(engine(), span)));
  }

  // A seeded source's own engine: its draws skip the site and the virtual call while nothing is
  // traced.
  MersenneTwister64* seededEngine_ = nullptr;

 private:
  int Drawn(int lo, int hi, const Site& at);
  [[nodiscard]] int SeededDraw(int lo, int hi) {
    ++draws_;
    return DrawFrom(*seededEngine_, lo, hi);
  }

  bool tracing_ = false;
  std::vector<Draw> trace_;
  std::int64_t draws_ = 0;
};

// Mersenne twister with a portable reduction to the range, so a seed gives the same game on every
// compiler and library.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) { seededEngine_ = &engine_; }
  // A copy draws on from where the original stands, from an engine of its own.
  SeededRandom(const SeededRandom& other) : Random(other), engine_(other.engine_) {
    seededEngine_ = &engine_;
  }
  SeededRandom& operator=(const SeededRandom& other) {
    Random::operator=(other);
    engine_ = other.engine_;
    seededEngine_ = &engine_;
    return *this;
  }
  ~SeededRandom() override = default;

 protected:
  int Next(int lo, int hi, const Site& site) override;

 private:
  MersenneTwister64 engine_;
};

// Raised when a scripted list runs out, or a draw is made with no source at all.
class RandomExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes its values from a list: a draw from [lo, hi) takes the next value v and gives
// lo + (v mod (hi - lo)).
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::vector<std::int64_t> values) : values_(std::move(values)) {}
  [[nodiscard]] std::size_t remaining() const { return values_.size() - next_; }

 protected:
  int Next(int lo, int hi, const Site& site) override;

 private:
  std::vector<std::int64_t> values_;
  std::size_t next_ = 0;
};

// For runs that promise to draw nothing: any draw is an error naming its site.
class NoRandom final : public Random {
 protected:
  int Next(int lo, int hi, const Site& site) override;
};

inline int Random::Range(int lo, int hi, std::string_view site, std::source_location where) {
  if (seededEngine_ != nullptr && !tracing_ && hi > lo) return SeededDraw(lo, hi);
  return Drawn(lo, hi, Site{site, where});
}

inline int Random::Range(int lo, int hi, std::string_view site, int column, int row) {
  if (seededEngine_ != nullptr && !tracing_ && hi > lo) return SeededDraw(lo, hi);
  return Drawn(lo, hi, Site{site, std::source_location::current(), true, column, row});
}

}  // namespace m3
