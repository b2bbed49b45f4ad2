#pragma once

#include "platform/Component.h"

namespace m3 {

// A piece's column or row, read as an int. A piece at rest sleeps, so a new value wakes it: its
// next step heads for the new cell.
class PieceCoordinate {
 public:
  explicit PieceCoordinate(Component& piece) : piece_(&piece) {}
  PieceCoordinate(const PieceCoordinate&) = delete;
  ~PieceCoordinate() = default;

  operator int() const { return value_; }  // NOLINT(google-explicit-constructor)
  PieceCoordinate& operator=(int value) {
    if (value != value_) {
      value_ = value;
      piece_->Wake();
    }
    return *this;
  }
  // Copies the value, never the piece it belongs to.
  PieceCoordinate& operator=(const PieceCoordinate& other) { return *this = other.value_; }
  PieceCoordinate& operator+=(int step) { return *this = value_ + step; }
  PieceCoordinate& operator-=(int step) { return *this = value_ - step; }
  PieceCoordinate& operator++() { return *this += 1; }
  PieceCoordinate& operator--() { return *this -= 1; }

 private:
  Component* piece_;
  int value_ = 0;
};

}  // namespace m3
