#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "harness/BoardSketch.h"

namespace m3 {

// A player of `match3 sim`. It is shown the board once it has been handed back and answers the
// swipe to make (docs/bots.md says how each decides).
class Bot {
 public:
  virtual ~Bot() = default;
  // None when the board takes no swap at all.
  virtual std::optional<Swipe> Choose(const BoardSketch& board) = 0;
};

struct BotSettings {
  std::string name;        // "random", "greedy" or "planner"
  std::uint64_t seed = 1;  // the bot's own choices; never the game's random source
  int playouts = 120;      // the planner's budget per swipe
  int lookahead = 3;       // turns in each of the planner's play-outs
};

// Nullptr for a name that is no bot.
std::unique_ptr<Bot> MakeBot(const BotSettings& settings);
[[nodiscard]] bool IsBotName(const std::string& name);

class SwapPreview;

// The greedy choice among `swaps` on `board`, also the planner's own policy inside its play-outs.
std::optional<Swipe> GreedySwipe(const BoardSketch& board, const std::vector<Swipe>& swaps);
// The same among the board's own swaps, and on the board a preview reads.
std::optional<Swipe> GreedySwipe(const BoardSketch& board);
std::optional<Swipe> GreedySwipe(const SwapPreview& preview, const std::vector<Swipe>& swaps);

}  // namespace m3
