/*
 * Picks the swap whose previewed effect is best. The three GreedySwipe overloads end in the one
 * that takes a preview, and GreedyBot calls the one that lists the board's own swaps.
 */
#include "harness/Bots.h"
#include "harness/SwapPreview.h"

namespace m3 {

std::optional<Swipe> GreedySwipe(const SwapPreview& preview, const std::vector<Swipe>& swaps) {
  std::optional<Swipe> best;
  // Starts below a swap that gains 0 and clears 0, so even such a swap is chosen over none; an
  // empty list gives none. Effects (0, 5), (1, 3), (1, 4) pick the last.
  TurnEffect bestEffect{-1, -1};
  for (const Swipe& swap : swaps) {
    const TurnEffect effect = preview.Preview(swap);
    // Goals first, then the most pieces; the first in board order keeps a tie.
    if (effect.goalGain > bestEffect.goalGain ||
        (effect.goalGain == bestEffect.goalGain && effect.cleared > bestEffect.cleared)) {
      best = swap;
      bestEffect = effect;
    }
  }
  return best;
}

std::optional<Swipe> GreedySwipe(const BoardSketch& board, const std::vector<Swipe>& swaps) {
  return GreedySwipe(SwapPreview(board), swaps);
}

std::optional<Swipe> GreedySwipe(const BoardSketch& board) {
  const SwapPreview preview(board);
  return GreedySwipe(preview, preview.Swaps());
}

namespace {

class GreedyBot final : public Bot {
 public:
  std::optional<Swipe> Choose(const BoardSketch& board) override { return GreedySwipe(board); }
};

}  // namespace

std::unique_ptr<Bot> MakeGreedyBot() { return std::make_unique<GreedyBot>(); }

}  // namespace m3
