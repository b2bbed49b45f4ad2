#include "board/BackgroundTile.h"

#include <cmath>

#include "board/Board.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Saturating.h"
#include "platform/Widgets.h"

namespace m3 {

void BackgroundTile::FindSprite() {
  if (found_) return;
  found_ = true;
  sprite_ = object().Get<Sprite>();
  if (sprite_ != nullptr) alpha_ = static_cast<float>(sprite_->color.a) / 255.0f;
}

void BackgroundTile::Start() { FindSprite(); }

void BackgroundTile::Update() {
  // A standing tile has nothing to do until it is hit: it sleeps, and a hit wakes it.
  if (removed_ || hitPoints > 0) {
    Sleep();
    return;
  }
  removed_ = true;
  if (Board* b = board.get()) b->events.obstacleWornOut(object().tag().str());
  runtime().Destroy(object());
}

void BackgroundTile::TakeDamage(int damage) {
  // An authored tile may start at the smallest int: it stays there rather than wrapping.
  hitPoints = SaturatingAdd(hitPoints, -damage);
  MakeLighter();
  Wake();
}

void BackgroundTile::MakeLighter() {
  // A tile can be hit before its first frame (by the clearing that runs in the frame it was
  // made): find the sprite now so the fading is not lost.
  FindSprite();
  alpha_ *= 0.5f;
  if (sprite_ != nullptr) {
    sprite_->color.a = static_cast<std::uint8_t>(std::lround(alpha_ * 255.0f));
  }
}

}  // namespace m3
