#pragma once

#include <cstdint>
#include <functional>

#include "board/PieceCoordinate.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"

namespace m3 {

class Board;
class FindMatches;
class HintManager;

// The part of every piece: it glides to its own cell, turns a press and release into a swipe,
// swaps with its neighbour and settles the swap, and can become one of four bombs. Resting on a
// cell that names it, it sleeps (its step would do nothing) until its column or row changes, its
// place changes, or the cell stops naming it.
class Dot : public Component {
 public:
  PieceCoordinate column{*this};
  PieceCoordinate row{*this};
  int previousColumn = 0;
  int previousRow = 0;
  int targetX = 0;
  int targetY = 0;
  bool isMatched = false;

  // Handed over by the board that makes the piece.
  Ref<HintManager> hintManager;
  Ref<FindMatches> findMatches;
  Ref<Board> board;
  ObjectRef otherDot;  // the partner of the last swap that passed the edge test

  Vec2 firstTouchPosition;
  Vec2 finalTouchPosition;
  Vec2 tempPosition;
  float SwipeAngle = 0.0f;
  float swipeResist = 1.0f;  // authored per template

  bool isColorBomb = false;
  bool isColumnBomb = false;
  bool isRowBomb = false;
  bool isAdjacentBomb = false;

  Template adjacentMarker;
  Template rowArrow;
  Template columnArrow;
  Template colorBomb;

  // Runs at the end of the piece's start step; scripted boards use it to give a piece its bomb
  // after the start step has cleared the template's flags.
  std::function<void(Dot&)> afterStart;

  void Start() override;
  void Update() override;
  [[nodiscard]] bool ReceivesPointer() const override { return true; }
  void OnPointerDown(Vec2 world) override;
  void OnPointerUp(Vec2 world) override;

  void CalculateAngle();
  void MovePieces();
  void MovePiecesActual(Vec2 direction);
  Routine CheckMoveCo();

  void MakeRowBomb();
  void MakeColumnBomb();
  void MakeColorBomb();
  void MakeAdjacentBomb();

  [[nodiscard]] bool IsBomb() const {
    return isColorBomb || isColumnBomb || isRowBomb || isAdjacentBomb;
  }
  [[nodiscard]] Ref<Dot> ref() { return RefTo(this); }
  // The piece's partner as a piece, or empty.
  [[nodiscard]] Dot* other() const;

 private:
  Vec2 StepX(Vec2 at);
  Vec2 StepY(Vec2 at);
  bool Rests(Vec2 at);
  void RegisterOnCell();
  friend void WakePiece(Dot& piece);
  friend class Board;
  std::uint64_t inDeal_ = 0;  // the number of the last shuffle that dealt this piece
  // The cell this piece last found naming it, on the board it had then. While the piece heads
  // there, registering again would do nothing: a write that makes the cell name another piece
  // tells this one (see PieceSlot), and it looks again.
  bool registered_ = false;
  int registeredColumn_ = 0;
  int registeredRow_ = 0;
  ObjectTable::Handle registeredBoard_{};
  void AddMarker(const Template& marker);
};

}  // namespace m3
