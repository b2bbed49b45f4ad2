/*
 * Writes which menu panels are visible and what the level buttons show into a snapshot.
 * AddMenuFields takes the presence of a GameStartManager as the sign of the menu scene and returns
 * without touching the JSON otherwise. Panels belonging to optional components get an entry only
 * when that component is found, so a missing key differs from false.
 */
#include "harness/MenuSnapshot.h"

#include "menus/ConfirmPanel.h"
#include "menus/GameStartManager.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelectManager.h"
#include "menus/Link.h"
#include "menus/RateManager.h"
#include "platform/Runtime.h"
#include "services/GameServicesPanel.h"

namespace m3 {
namespace {

using json = nlohmann::ordered_json;

// A reference that is not set counts as not shown.
bool Shown(const Object* o) { return o != nullptr && o->activeInHierarchy(); }

json PageButtons(const Object& page) {
  json levels = json::array();
  for (const Object* child : page.children()) {
    const LevelButton* button = child->Get<LevelButton>();
    // Children without a LevelButton are left out, so positions in the array need not match child
    // indexes.
    if (button == nullptr) continue;
    levels.push_back(
        {{"level", button->level}, {"locked", !button->isActive}, {"stars", button->starsActive}});
  }
  return levels;
}

}  // namespace

void AddMenuFields(json& out, Runtime& runtime) {
  const GameStartManager* start = runtime.Find<GameStartManager>();
  if (start == nullptr) return;
  json& panels = out["panels"];
  // Entries that other writers put in `panels` stay.
  if (!panels.is_object()) panels = json::object();
  panels["start"] = Shown(start->startPanel.get());
  panels["menu"] = Shown(start->menuGamePanel.get());
  panels["levels"] = Shown(start->levelPanel.get());
  panels["settings"] = Shown(start->settingsPanel.get());
  if (const ConfirmPanel* confirm = runtime.Find<ConfirmPanel>()) {
    panels["confirm"] = Shown(&confirm->object());
  }
  if (const RateManager* rate = runtime.Find<RateManager>()) {
    panels["rate"] = Shown(rate->ratePanel.get());
  }
  if (const Link* link = runtime.Find<Link>())
    panels["links"] = Shown(link->socialmediaPanel.get());
  if (const GameServicesPanel* services = runtime.Find<GameServicesPanel>()) {
    panels["gameServices"] = Shown(&services->object());
  }
  if (const LevelSelectManager* select = runtime.Find<LevelSelectManager>()) {
    json levelSelect = {{"page", select->page}};
    const Object* page = select->currentPanel.get();
    // With no page up the list is empty, not null.
    levelSelect["levels"] = page != nullptr ? PageButtons(*page) : json::array();
    out["levelSelect"] = levelSelect;
  }
}

}  // namespace m3
