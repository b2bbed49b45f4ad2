/*
 * Builds the title scene object by object: the progress holder, camera and services manager, then
 * the menu's managers, then a canvas with its panels. The panel builders receive handles to the
 * managers, while the managers are given their panels only once those are built, so the wiring
 * runs in both directions. Registration keeps the config inside the scene's builder, so each run
 * of the builder starts from the same values.
 */
#include "app/scenes/MenuScene.h"

#include "app/scenes/MenuParts.h"
#include "app/scenes/MenuWidgets.h"
#include "audio/MusicPlayer.h"
#include "media/sound/Sounds.h"
#include "menus/DontDestroy.h"
#include "menus/GameStartManager.h"
#include "menus/Link.h"
#include "menus/RateManager.h"
#include "menus/ScreenCapture.h"
#include "platform/Widgets.h"
#include "progress/GameData.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesPanel.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {
namespace {

using menu::RefOf;

void BuildMenuScene(Runtime& rt, const MenuSceneConfig& config) {
  // The holder comes first: the title screen's managers look for it when they are created.
  rt.Create(GameDataTemplate(config.progressInMemory), {});
  rt.CreateEmpty("Main Camera").Add<Camera>();
  rt.Create(GameServicesManagerTemplate(config.gameServices, config.gameServicesIds), {});

  Object& capture = rt.CreateEmpty("Screen Capture");
  capture.Add<DontDestroy>();
  capture.Add<ScreenCapture>();

  auto& music = rt.CreateEmpty("Music").Add<MusicPlayer>();
  music.clips = config.musicClips.empty() ? MusicClipNames() : config.musicClips;

  // All three handles are set before the first panel builder runs, since a builder that copied one
  // earlier would keep an empty reference.
  menu::Managers managers;
  auto& start = rt.CreateEmpty("GameStartManager").Add<GameStartManager>();
  auto& rate = rt.CreateEmpty("RateManager").Add<RateManager>();
  auto& link = rt.CreateEmpty("Link").Add<Link>();
  managers.start = RefOf(start);
  managers.rate = RefOf(rate);
  managers.link = RefOf(link);
  rate.showRateAfterGameOver = config.showRateAfterGameOver;
  rate.storeLink = config.links.store;
  link.links = config.links;

  Object& canvas = menu::Element(rt, "Canvas", nullptr, {}, {1080.0f, 1920.0f});
  start.startPanel = menu::BuildStartPanel(rt, canvas, managers).ref();
  // The services panel is built last so it lies over the others; the menu only needs its handle.
  const menu::GameMenuPanel gameMenu = menu::BuildGameMenuPanel(rt, canvas, managers);
  start.menuGamePanel = gameMenu.panel.ref();
  start.levelPanel = menu::BuildLevelPanel(rt, canvas, managers, config).ref();
  start.settingsPanel = menu::BuildSettingsPanel(rt, canvas, managers).ref();
  rate.ratePanel = menu::BuildRatePanel(rt, canvas, managers).ref();
  // These two copy fields of start, so they must stay below the lines that fill them.
  rate.menuPanel = start.menuGamePanel;
  rate.startPanel = start.startPanel;
  const Ref<GameServicesPanel> services = menu::BuildGameServicesPanel(rt, canvas, config);
  // The reference is looked up at each tap, so a tap after the panel has gone does nothing.
  gameMenu.openGameServices.onClick = menu::Call(services, &GameServicesPanel::OpenGameServices);
}

}  // namespace

void RegisterMenuScene(Runtime& runtime, MenuSceneConfig config) {
  // Made at registration and not in the builder, so repeated builds of the scene share one client.
  if (!config.gameServices) config.gameServices = MakeLocalGameServicesClient(runtime);
  runtime.RegisterScene(kMenuSceneName,
                        [config = std::move(config)](Runtime& rt) { BuildMenuScene(rt, config); });
}

}  // namespace m3
