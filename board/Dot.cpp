#include "board/Dot.h"

#include <cmath>

#include "board/Board.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "platform/Runtime.h"

namespace m3 {

namespace {

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

void Dot::Start() {
  isColorBomb = false;
  isColumnBomb = false;
  isRowBomb = false;
  isAdjacentBomb = false;
  if (afterStart) afterStart(*this);
}

void WakePiece(Dot& piece) {
  piece.registered_ = false;  // its cell names another piece now
  piece.Wake();
}

Dot* Dot::other() const {
  Object* partner = otherDot.get();
  return partner != nullptr ? partner->Get<Dot>() : nullptr;
}

// ------------------------------------------------------------------ glide

void Dot::Update() {
  targetX = column;
  targetY = row;
  Object& self = object();
  const Object* parent = self.parent();
  if (parent == nullptr) {
    // Without a parent the position is the local place itself, read back as set: both steps can
    // be worked out on the value and set once, the very numbers of setting each in turn.
    const Vec2 at = self.localPosition();
    if (Rests(at)) return;
    self.SetLocalPosition(StepY(StepX(at)));
  } else {
    // Under the board the piece glides in two placings, across and then up, each read back
    // through the parent's place; nothing moves the parent meanwhile, so it is read once.
    const Object::WorldPlace outer = parent->worldPlace();
    const Vec2 at = self.PositionWithin(outer);
    if (Rests(at)) return;
    self.SetPositionWithin(outer, StepX(at));
    self.SetPositionWithin(outer, StepY(self.PositionWithin(outer)));
  }
  RegisterOnCell();
}

// A piece resting on its cell only makes sure the cell names it: both glides would snap it where
// it stands and register it once. From then on every step would do nothing, so it sleeps until
// something it reads changes.
bool Dot::Rests(Vec2 at) {
  if (at.x != static_cast<float>(targetX) || at.y != static_cast<float>(targetY)) return false;
  RegisterOnCell();
  Sleep();
  return true;
}

// Where the piece goes this frame across, from `at`, and then up; each sets tempPosition as the
// piece heads along.
Vec2 Dot::StepX(Vec2 at) {
  const float target = static_cast<float>(targetX);
  if (std::fabs(target - at.x) > 0.1f) {
    tempPosition = Vec2{target, at.y};
    return Lerp(at, tempPosition, 0.6f);
  }
  return Vec2{target, at.y};
}

Vec2 Dot::StepY(Vec2 at) {
  const float target = static_cast<float>(targetY);
  if (std::fabs(target - at.y) > 0.1f) {
    tempPosition = Vec2{at.x, target};
    return Lerp(at, tempPosition, 0.6f);
  }
  return Vec2{at.x, target};
}

// A piece registers on its cell when it heads there. A piece that already stands on its new cell
// (swapped while the shuffle's deal was still gliding past) registers when it snaps, or the
// cell would keep naming the piece that left it.
void Dot::RegisterOnCell() {
  const ObjectTable::Handle on = board.owner();
  if (registered_ && registeredColumn_ == column && registeredRow_ == row &&
      registeredBoard_.index == on.index && registeredBoard_.generation == on.generation) {
    return;  // the cell still names this piece (or the board has gone: nothing to do either way)
  }
  Board* b = board.get();
  if (b == nullptr || !b->allDots.Contains(column, row)) return;
  // Compared as references, not resolved: an entry naming this piece names a live one.
  const PieceRef self = ref();
  PieceSlot& entry = b->allDots(column, row);
  const bool named = entry == self;
  if (!named) entry = self;
  registered_ = true;
  registeredColumn_ = column;
  registeredRow_ = row;
  registeredBoard_ = on;
  if (named) return;
  if (FindMatches* finder = findMatches.get()) finder->FindAllMatches();
}

// ------------------------------------------------------------------ swipe

void Dot::OnPointerDown(Vec2 world) {
  if (HintManager* hints = hintManager.get()) hints->DestroyHint();
  const Board* b = board.get();
  if (b != nullptr && b->currentState == GameState::move) firstTouchPosition = world;
}

void Dot::OnPointerUp(Vec2 world) {
  const Board* b = board.get();
  if (b == nullptr || b->currentState != GameState::move) return;
  finalTouchPosition = world;
  CalculateAngle();
}

void Dot::CalculateAngle() {
  Board& b = *board;
  const float dx = finalTouchPosition.x - firstTouchPosition.x;
  const float dy = finalTouchPosition.y - firstTouchPosition.y;
  if (std::fabs(dy) > swipeResist || std::fabs(dx) > swipeResist) {
    b.currentState = GameState::wait;
    const auto radians =
        static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    SwipeAngle = radians * 180.0f / 3.1415927f;
    MovePieces();
    b.SetCurrentDot(this);
  } else {
    b.currentState = GameState::move;
  }
}

void Dot::MovePieces() {
  Board& b = *board;
  const float a = SwipeAngle;
  if (a > -45.0f && a <= 45.0f && column < b.width - 1) {
    MovePiecesActual(Vec2{1.0f, 0.0f});
  } else if (a > 45.0f && a <= 135.0f && row < b.height - 1) {
    MovePiecesActual(Vec2{0.0f, 1.0f});
  } else if ((a > 135.0f || a <= -135.0f) && column > 0) {
    MovePiecesActual(Vec2{-1.0f, 0.0f});
  } else if (a < -45.0f && a >= -135.0f && row > 0) {
    MovePiecesActual(Vec2{0.0f, -1.0f});
  } else {
    b.currentState = GameState::move;
  }
}

void Dot::MovePiecesActual(Vec2 direction) {
  Board& b = *board;
  const int dx = static_cast<int>(direction.x);
  const int dy = static_cast<int>(direction.y);
  Dot* partner = b.PieceAt(column + dx, row + dy);
  otherDot = partner != nullptr ? partner->object().ref() : ObjectRef();
  previousColumn = column;
  previousRow = row;
  const bool locked = b.lockTiles(column, row) || b.lockTiles(column + dx, row + dy);
  if (!locked && partner != nullptr) {
    partner->column -= dx;
    partner->row -= dy;
    column += dx;
    row += dy;
    StartRoutine(CheckMoveCo());
  } else {
    b.currentState = GameState::move;
  }
}

Routine Dot::CheckMoveCo() {
  if (Dot* partner = other(); partner != nullptr) {
    if (isColorBomb) {
      if (FindMatches* finder = findMatches.get()) {
        finder->MatchPiecesOfColor(partner->object().tag());
      }
      isMatched = true;
    } else if (partner->isColorBomb) {
      if (FindMatches* finder = findMatches.get()) finder->MatchPiecesOfColor(object().tag());
      partner->isMatched = true;
    }
  }
  co_await WaitSeconds(0.5f);

  Board* b = board.get();
  if (b == nullptr) co_return;
  Dot* partner = other();
  if (!isMatched && (partner == nullptr || !partner->isMatched)) {
    if (partner != nullptr) {
      partner->row = row;
      partner->column = column;
    } else if (b->allDots.Contains(column, row) && b->allDots(column, row).get() == this) {
      // The partner has gone (nothing clears pieces during a swap in play, but a stray routine
      // could): nobody takes this cell back, so it must not keep naming this piece.
      b->allDots(column, row) = {};
    }
    column = previousColumn;
    row = previousRow;
    co_await WaitSeconds(0.5f);
    if (Board* still = board.get()) {
      still->ClearCurrentDot();
      still->currentState = GameState::move;
    }
    co_return;
  }
  b->events.moveUsed();
  b->DestroyMatches();
}

// ------------------------------------------------------------------ bombs

void Dot::AddMarker(const Template& marker) {
  if (marker.empty()) return;
  runtime().Create(marker, object().position(), &object());
}

void Dot::MakeRowBomb() {
  // Asking a row bomb again would stack a second marker on it.
  if (isRowBomb || isColumnBomb || isColorBomb || isAdjacentBomb) return;
  isRowBomb = true;
  AddMarker(rowArrow);
}

void Dot::MakeColumnBomb() {
  if (isColumnBomb || isRowBomb || isColorBomb || isAdjacentBomb) return;
  isColumnBomb = true;
  AddMarker(columnArrow);
}

void Dot::MakeColorBomb() {
  if (isColorBomb || isColumnBomb || isRowBomb || isAdjacentBomb) return;
  isColorBomb = true;
  AddMarker(colorBomb);
  object().SetTag(Tag("Color Bomb"));
}

void Dot::MakeAdjacentBomb() {
  if (isAdjacentBomb || isColumnBomb || isRowBomb || isColorBomb) return;
  isAdjacentBomb = true;
  AddMarker(adjacentMarker);
}

}  // namespace m3
