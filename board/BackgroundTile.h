#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GoalManager;
struct Sprite;

// The part of every obstacle tile (breakable, lock, concrete, slime): its hit points, the fading
// with each hit, and its removal together with the goal count.
class BackgroundTile : public Component {
 public:
  int hitPoints = 1;  // authored on each tile template

  void Start() override;
  void Update() override;

  void TakeDamage(int damage);
  // The tile's alpha as a fraction; starts from the sprite's and halves with every hit.
  [[nodiscard]] float alpha() const { return alpha_; }

 private:
  void MakeLighter();
  void FindCollaborators();

  Sprite* sprite_ = nullptr;  // on this tile's own object
  Ref<GoalManager> goalManager_;
  float alpha_ = 1.0f;
  bool found_ = false;
  bool removed_ = false;
};

}  // namespace m3
