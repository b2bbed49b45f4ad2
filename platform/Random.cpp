#include "platform/Random.h"

#include <filesystem>

namespace m3 {
namespace {

std::string SiteName(std::string_view site, const std::source_location& where) {
  if (!site.empty()) return std::string(site);
  return std::filesystem::path(where.file_name()).filename().string() + ":" +
         std::to_string(where.line());
}

std::string RangeText(int lo, int hi) {
  return "[" + std::to_string(lo) + "," + std::to_string(hi) + ")";
}

}  // namespace

int Random::Range(int lo, int hi, std::string_view site, std::source_location where) {
  const std::string name = SiteName(site, where);
  // An empty range gives its lower end and uses up no value.
  const int result = hi <= lo ? lo : Next(lo, hi, name);
  ++draws_;
  if (tracing_) trace_.push_back({name, lo, hi, result});
  return result;
}

int SeededRandom::Next(int lo, int hi, const std::string& /*site*/) {
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  const std::uint64_t value = engine_() % span;
  return static_cast<int>(lo + static_cast<std::int64_t>(value));
}

int ScriptedRandom::Next(int lo, int hi, const std::string& site) {
  if (next_ >= values_.size()) {
    throw RandomExhausted("random: the scripted list ran out at draw " + std::to_string(next_ + 1) +
                          " from " + RangeText(lo, hi) + " at " + site);
  }
  const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
  std::int64_t v = values_[next_++] % span;
  if (v < 0) v += span;
  return static_cast<int>(lo + v);
}

int NoRandom::Next(int lo, int hi, const std::string& site) {
  throw RandomExhausted("random: a draw from " + RangeText(lo, hi) + " at " + site +
                        " needs a `random` list or a `seed`");
}

}  // namespace m3
