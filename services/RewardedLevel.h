#pragma once

namespace m3 {

// What the rewarded bonus needs of the level it may reopen. The level's phase owner answers; the
// bonus knows nothing else of the level.
class RewardedLevel {
 public:
  virtual ~RewardedLevel() = default;

  // The level's moves or seconds have run out.
  [[nodiscard]] virtual bool CounterRanOut() const = 0;
  // The level is lost and its board has come to rest (a loss can still turn into a win while
  // its last cascade clears goal pieces).
  [[nodiscard]] virtual bool LostAndStill() const = 0;
  // Takes the lost panel away and fades the level back in.
  virtual void HideLostPanel() = 0;
  // Hands the board back with `moves` more moves or `seconds` more seconds (whichever the level
  // counts, set, not added) and forgets the ending; the new counter value.
  virtual int Reopen(int moves, int seconds) = 0;
  // Hides the low-counter warning, if the level has one.
  virtual void HideWarning() = 0;
};

}  // namespace m3
