#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// Gives a scene one of several background pictures, drawn when the object is created.
class RandomBackground final : public Component {
 public:
  // Authored: picture names in the art catalogue.
  std::vector<std::string> Backgrounds;
  // The object's sprite, taken when it is created.
  Ref<Sprite> Render;

  void Awake() override;
};

}  // namespace m3
