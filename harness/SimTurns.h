#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness/Bots.h"
#include "harness/SimPlay.h"

namespace m3 {

// The turns of one bot's play, the same on either engine, from the first hand-back to the
// ending or the turn cap. `Table` answers Wait(seconds) and Play(swipe) (each with what broke, the
// play also whether the board took it), Ended(), Score() and Sketch() (the bots' view). Answers
// what broke, or an empty string; counts the moves, the refused swipes and a capped play.
template <class Table>
std::string PlayTurns(Table& table, Bot& bot, const PlayOptions& options, PlayResult& result) {
  std::vector<Swipe> refused;
  for (int turn = 0; turn < options.turnCap && !table.Ended(); ++turn) {
    if (std::string broken = table.Wait(options.thinkSeconds); !broken.empty()) return broken;
    if (table.Ended()) break;
    auto&& sketch = table.Sketch();  // a sketch of its own or one the table keeps
    sketch.refused = refused;
    const std::optional<Swipe> swipe = bot.Choose(sketch);
    if (!swipe) {
      // Nothing to take: the end-of-turn tests will shuffle; a timed level's clock runs on.
      if (std::string broken = table.Wait(0.5); !broken.empty()) return broken;
      continue;
    }
    // A swap that cleared nothing was swapped back: the press may have met a piece that is not
    // the one the grid names on that cell. The same swap from the partner's side comes next.
    const Swipe fromPartner{swipe->column + kSwipeDx[swipe->direction],
                            swipe->row + kSwipeDy[swipe->direction], (swipe->direction + 2) % 4};
    bool cleared = false;
    for (const Swipe& attempt : {*swipe, fromPartner}) {
      const int scoreBefore = table.Score();
      const auto outcome = table.Play(attempt);
      if (!outcome.failure.empty()) return outcome.failure;
      cleared = outcome.accepted && (table.Score() != scoreBefore || table.Ended());
      if (cleared || table.Ended()) break;
      ++result.refused;
    }
    if (cleared) {
      ++result.moves;
      refused.clear();
    } else {
      // Our picture of the board was wrong about this one: do not ask again until it changes.
      refused.push_back(*swipe);
    }
  }
  result.capped = !table.Ended();
  return {};
}

}  // namespace m3
