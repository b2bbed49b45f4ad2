#include <algorithm>
#include <numeric>
#include <random>

#include "harness/Bots.h"
#include "harness/SwapPreview.h"

namespace m3 {
namespace {

// Plays each of the most promising swaps forward a few turns, many times over, with refills drawn
// from a random source of its own (it cannot see the pieces the game will deal), and takes the
// swap whose play-outs served the goals best on average. The budget is a number of play-outs per
// swipe, never a time, so a run gives the same choices on any machine.
class PlannerBot final : public Bot {
 public:
  PlannerBot(std::uint64_t seed, int playouts, int lookahead)
      : refills_(seed ^ 0x9e3779b97f4a7c15ULL),
        playouts_(std::max(1, playouts)),
        lookahead_(std::max(1, lookahead)) {}

  std::optional<Swipe> Choose(const BoardSketch& board) override {
    const SwapPreview preview(board);
    const std::vector<Swipe> swaps = preview.Swaps();
    if (swaps.size() <= 1) return swaps.empty() ? std::nullopt : std::optional(swaps.front());
    const std::vector<Swipe> candidates = MostPromising(preview, swaps);
    const int each = std::max(1, playouts_ / static_cast<int>(candidates.size()));
    std::optional<Swipe> best;
    long long bestValue = -1;
    for (const Swipe& first : candidates) {
      long long value = 0;
      for (int i = 0; i < each; ++i) value += PlayOut(board, first);
      if (value > bestValue) {
        best = first;
        bestValue = value;
      }
    }
    return best;
  }

 private:
  static constexpr std::size_t kCandidates = 6;

  // The swaps the greedy look at the first clearing ranks highest, in that order.
  static std::vector<Swipe> MostPromising(const SwapPreview& preview,
                                          const std::vector<Swipe>& swaps) {
    std::vector<TurnEffect> effects;
    effects.reserve(swaps.size());
    for (const Swipe& swap : swaps) effects.push_back(preview.Preview(swap));
    std::vector<std::size_t> order(swaps.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (effects[a].goalGain != effects[b].goalGain) {
        return effects[a].goalGain > effects[b].goalGain;
      }
      return effects[a].cleared > effects[b].cleared;
    });
    order.resize(std::min(order.size(), kCandidates));
    std::vector<Swipe> chosen;
    for (const std::size_t i : order) chosen.push_back(swaps[i]);
    return chosen;
  }

  // Goal items count most, and the sooner the better; meeting every goal outweighs anything.
  long long PlayOut(const BoardSketch& board, const Swipe& first) {
    BoardSketch& trial = trial_;
    trial = board;  // into the room the last play-out left
    long long value = 0;
    for (int turn = 0; turn < lookahead_; ++turn) {
      std::optional<Swipe> swap = turn == 0 ? first : GreedySwipe(trial);
      if (!swap) break;
      const TurnEffect effect = trial.Play(*swap, refills_);
      const long long weight = lookahead_ - turn;
      value += 100LL * effect.goalGain * weight + effect.cleared;
      if (trial.GoalsMet()) {
        value += 1000000LL * weight;
        break;
      }
    }
    return value;
  }

  std::mt19937_64 refills_;
  BoardSketch trial_;  // the board each play-out plays on
  int playouts_;
  int lookahead_;
};

}  // namespace

std::unique_ptr<Bot> MakePlannerBot(std::uint64_t seed, int playouts, int lookahead) {
  return std::make_unique<PlannerBot>(seed, playouts, lookahead);
}

}  // namespace m3
