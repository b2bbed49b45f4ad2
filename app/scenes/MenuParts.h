#pragma once

#include "app/scenes/MenuScene.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {
class GameStartManager;
class Link;
class RateManager;
class GameServicesPanel;
struct Button;
}  // namespace m3

namespace m3::menu {

// The menu scene's behaviour objects, made before the panels so buttons can be bound to them.
struct Managers {
  Ref<GameStartManager> start;
  Ref<RateManager> rate;
  Ref<Link> link;
};

Object& BuildStartPanel(Runtime& rt, Object& canvas, const Managers& managers);
// The game menu, and its achievements button, which opens the services panel built later.
struct GameMenuPanel {
  Object& panel;
  Button& openGameServices;
};
GameMenuPanel BuildGameMenuPanel(Runtime& rt, Object& canvas, const Managers& managers);
Object& BuildLevelPanel(Runtime& rt, Object& canvas, const Managers& managers,
                        const MenuSceneConfig& config);
Object& BuildSettingsPanel(Runtime& rt, Object& canvas, const Managers& managers);
Object& BuildRatePanel(Runtime& rt, Object& canvas, const Managers& managers);
Ref<GameServicesPanel> BuildGameServicesPanel(Runtime& rt, Object& canvas,
                                              const MenuSceneConfig& config);

}  // namespace m3::menu
