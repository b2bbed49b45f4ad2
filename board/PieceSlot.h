#pragma once

#include "platform/Ref.h"

namespace m3 {

class Dot;

// Wakes a piece that rests on its cell: its next step looks at the board again.
void WakePiece(Dot& piece);

// A cell of the board's piece grid, read as the weak reference it holds. A piece at rest sleeps
// while its cell names it, so a cell that stops naming a piece wakes that piece.
class PieceSlot {
 public:
  PieceSlot() = default;
  PieceSlot(Ref<Dot> piece) : piece_(piece) {}  // NOLINT(google-explicit-constructor)
  PieceSlot(const PieceSlot&) = default;
  ~PieceSlot() = default;
  PieceSlot& operator=(const PieceSlot& other) {
    if (!(other.piece_ == piece_)) {
      Dot* leaving = piece_.get();
      piece_ = other.piece_;
      if (leaving != nullptr) WakePiece(*leaving);
    }
    return *this;
  }

  operator const Ref<Dot>&() const { return piece_; }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] Dot* get() const { return piece_.get(); }
  Dot* operator->() const { return piece_.operator->(); }
  explicit operator bool() const { return static_cast<bool>(piece_); }
  friend bool operator==(const PieceSlot& a, const Ref<Dot>& b) { return a.piece_ == b; }

 private:
  Ref<Dot> piece_;
};

}  // namespace m3
