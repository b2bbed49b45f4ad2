/*
 * Copies the stored picture and text into the panel's widgets, skipping an absent one.
 */
#include "flow/GoalPanel.h"

namespace m3 {

void GoalPanel::Setup() {
  if (Image* image = thisImage.get()) image->picture = thisSprite;
  if (Label* text = thisText.get()) text->text = thisString;
}

}  // namespace m3
