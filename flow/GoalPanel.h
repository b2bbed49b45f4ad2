#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// The display of one goal: its picture and its "collected/needed" text.
class GoalPanel : public Component {
 public:
  // Authored parts of the panel template.
  Ref<Image> thisImage;
  Ref<Label> thisText;
  // What the panel shows; set by the goal manager right after the panel is made.
  std::string thisSprite;
  std::string thisString;

  void Start() override { Setup(); }
  void Setup();
};

}  // namespace m3
