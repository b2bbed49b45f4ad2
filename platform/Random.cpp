#include "platform/Random.h"

#include <filesystem>

namespace m3 {

namespace detail {
namespace {

constexpr std::array<Reciprocal, kReciprocalSpans + 1> MakeReciprocals() {
  std::array<Reciprocal, kReciprocalSpans + 1> made{};
  // ceil(2^128 / d) = floor((2^128 - 1) / d) + 1, which wraps to 0 for d = 1.
  for (std::uint64_t d = 1; d <= kReciprocalSpans; ++d) made[d] = ~Reciprocal{0} / d + 1;
  return made;
}

}  // namespace

constinit const std::array<Reciprocal, kReciprocalSpans + 1> kReciprocals = MakeReciprocals();

}  // namespace detail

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
  ++draws_;
  if (tracing_) trace_.push_back({at.Name(), lo, hi, result});
  return result;
}

int SeededRandom::Next(int lo, int hi, const Site& /*site*/) { return Draw(lo, hi); }

int ScriptedRandom::Next(int lo, int hi, const Site& site) {
  if (next_ >= values_.size()) {
    throw RandomExhausted("random: the scripted list ran out at draw " + std::to_string(next_ + 1) +
                          " from " + RangeText(lo, hi) + " at " + site.Name());
  }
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
