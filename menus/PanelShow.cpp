/*
 * Activates the panel before looking for an Animator to trigger.
 */
#include "menus/PanelShow.h"

#include "platform/Object.h"
#include "platform/Widgets.h"

namespace m3 {

void ShowPanel(Object& panel) {
  panel.SetActive(true);
  if (auto* animator = panel.Get<Animator>()) animator->SetTrigger("Open");
}

}  // namespace m3
