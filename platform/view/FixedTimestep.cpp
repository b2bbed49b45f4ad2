#include "platform/view/FixedTimestep.h"

namespace m3 {

int FixedTimestep::Advance(double elapsedSeconds) {
  if (elapsedSeconds > 0.0) accumulated_ += elapsedSeconds;
  int due = 0;
  // A little slack, so a 60 Hz display driving a 1/60 s step does not skip a frame whenever the
  // vertical blank comes a few microseconds early.
  const double slack = step_ * 1e-3;
  while (accumulated_ + slack >= step_ && due < maxSteps_) {
    accumulated_ -= step_;
    ++due;
  }
  if (due == maxSteps_ && accumulated_ >= step_) accumulated_ = 0.0;
  if (accumulated_ < 0.0) accumulated_ = 0.0;
  return due;
}

}  // namespace m3
