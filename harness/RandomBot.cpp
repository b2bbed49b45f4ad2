#include <random>

#include "harness/Bots.h"

namespace m3 {
namespace {

// Any swap the board takes, each as likely as the next.
class RandomBot final : public Bot {
 public:
  explicit RandomBot(std::uint64_t seed) : choices_(seed) {}

  std::optional<Swipe> Choose(const BoardSketch& board) override {
    const std::vector<Swipe> swaps = board.Swaps();
    if (swaps.empty()) return std::nullopt;
    return swaps[choices_() % swaps.size()];
  }

 private:
  std::mt19937_64 choices_;
};

}  // namespace

std::unique_ptr<Bot> MakeRandomBot(std::uint64_t seed) { return std::make_unique<RandomBot>(seed); }

}  // namespace m3
