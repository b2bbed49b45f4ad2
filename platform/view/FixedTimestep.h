#pragma once

namespace m3 {

// Turns wall time into whole simulation steps, so per-frame rules run the same on 60, 90 and
// 120 Hz displays. After a long stall (a debugger, a dragged window) only `maxSteps` are run and
// the rest of the backlog is dropped: the game slows down instead of freezing to catch up.
class FixedTimestep {
 public:
  explicit FixedTimestep(double stepSeconds, int maxSteps = 8)
      : step_(stepSeconds), maxSteps_(maxSteps) {}

  // Adds the wall time since the last call; returns the steps now due.
  int Advance(double elapsedSeconds);
  // Forgets the backlog (after the application comes back from the background).
  void Reset() { accumulated_ = 0.0; }
  [[nodiscard]] double backlog() const { return accumulated_; }
  // Wall time until the next step is due.
  [[nodiscard]] double untilNextStep() const {
    return accumulated_ < step_ ? step_ - accumulated_ : 0.0;
  }

 private:
  double step_;
  int maxSteps_;
  double accumulated_ = 0.0;
};

}  // namespace m3
