#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
struct Sprite;

// The part of every obstacle tile (breakable, lock, concrete, slime): its hit points, the fading
// with each hit, and its removal, which the board reports to whoever counts obstacles.
class BackgroundTile : public Component {
 public:
  // Authored on each tile template. A tile that stands sleeps until TakeDamage wakes it, so hits
  // go through TakeDamage.
  int hitPoints = 1;
  Ref<Board> board;  // handed over by the board that places the tile

  void Start() override;
  void Update() override;

  void TakeDamage(int damage);
  // The tile's alpha as a fraction; starts from the sprite's and halves with every hit.
  [[nodiscard]] float alpha() const { return alpha_; }

 private:
  void MakeLighter();
  void FindSprite();

  Sprite* sprite_ = nullptr;  // on this tile's own object
  float alpha_ = 1.0f;
  bool found_ = false;
  bool removed_ = false;
};

}  // namespace m3
