// The title screen's panels other than the level select.
#include <string>

#include "app/scenes/MenuParts.h"
#include "app/scenes/MenuWidgets.h"
#include "menus/GameStartManager.h"
#include "menus/Link.h"
#include "menus/RateManager.h"
#include "menus/Settings.h"
#include "platform/Widgets.h"
#include "services/GameServicesPanel.h"

namespace m3::menu {
namespace {

constexpr Color kBackdrop{28, 32, 60, 255};
constexpr Vec2 kCanvas = kScreenCover;
// Shared size of the large single buttons on the start, game menu and settings panels.
constexpr Vec2 kWide{560.0f, 150.0f};

}  // namespace

Object& BuildStartPanel(Runtime& rt, Object& canvas, const Managers& m) {
  Object& panel = Panel(rt, "StartPanel", &canvas, {}, kCanvas, "ui:background1");
  Text(rt, "Title", &panel, "Match 3", {0, 420}, {960, 240}, 150);
  Text(rt, "Subtitle", &panel, "Swap. Match. Cascade.", {0, 250}, {960, 100}, 60);
  // Five pieces 180 apart run from -360 to 360, which centres the row; at 150 wide they leave gaps
  // of 30.
  float x = -360.0f;
  for (const char* colour : {"Red", "Blue", "Green", "Yellow", "Purple"}) {
    Panel(rt, std::string("Piece ") + colour, &panel, {x, 40}, {150, 150},
          std::string("piece:") + colour);
    x += 180.0f;
  }
  Tap(rt, "MenuGame", &panel, "Play", {0, -200}, kWide, Call(m.start, &GameStartManager::MenuGame));
  return panel;
}

GameMenuPanel BuildGameMenuPanel(Runtime& rt, Object& canvas, const Managers& m) {
  Object& panel = Panel(rt, "MenuGamePanel", &canvas, {}, kCanvas, "", kBackdrop);
  Text(rt, "Heading", &panel, "Menu", {0, 720}, {900, 160}, 110);
  Tap(rt, "PlayGame", &panel, "Levels", {0, 400}, kWide,
      Call(m.start, &GameStartManager::PlayGame));
  Tap(rt, "Settings", &panel, "Settings", {0, 210}, kWide,
      Call(m.start, &GameStartManager::Settings));
  // Starts with an action that does nothing, because its target does not exist yet. The Button is
  // returned with the panel so that the caller can set the real action.
  Object& openGameServices =
      Tap(rt, "OpenGameServices", &panel, "Achievements", {0, 20}, kWide, [] {});
  Tap(rt, "PressBtn", &panel, "Rate us", {0, -170}, kWide, Call(m.rate, &RateManager::PressBtn));
  Tap(rt, "OpenSocialmedia", &panel, "Follow us", {0, -360}, kWide,
      Call(m.link, &Link::OpenSocialmedia));
  Tap(rt, "Quit", &panel, "Quit", {0, -550}, kWide, Call(m.start, &GameStartManager::Quit));

  Object& social = Panel(rt, "SocialmediaPanel", &panel, {0, -760}, {1060, 170}, "ui:panel");
  // One row per link, pairing the handler name and caption with the Link method to call, so a
  // single loop can build the buttons. A sixth row would also need a new starting x and spacing.
  const struct {
    const char* handler;
    const char* caption;
    void (Link::*open)();
  } links[] = {{"Facebook", "Facebook", &Link::Facebook},
               {"Instagram", "Instagram", &Link::Instagram},
               {"Twitter", "Twitter", &Link::Twitter},
               {"Website", "Website", &Link::Website},
               {"MagazinPlay", "Store", &Link::MagazinPlay}};
  // Five in a row, clear of the panel's frame.
  float x = -396.0f;
  for (const auto& l : links) {
    Object& b = Tap(rt, l.handler, &social, l.caption, {x, 0}, {184, 120}, Call(m.link, l.open));
    // The smaller type suits these narrow buttons; the lookup is checked, so a button without a
    // Label keeps its defaults.
    if (auto* label = b.Get<Label>()) label->fontSize = 36.0f;
    x += 198.0f;
  }
  // The row starts hidden, and Link is given a reference to it so that it can be reached later.
  social.SetActive(false);
  if (Link* link = m.link.get()) link->socialmediaPanel = social.ref();
  // The result holds references and not copies, so it is valid just as long as the panel and the
  // button exist.
  return {panel, *openGameServices.Get<Button>()};
}

Object& BuildSettingsPanel(Runtime& rt, Object& canvas, const Managers& m) {
  Object& panel = Panel(rt, "SettingsPanel", &canvas, {}, kCanvas, "", kBackdrop);
  Text(rt, "Heading", &panel, "Settings", {0, 620}, {900, 160}, 110);
  Text(rt, "Music caption", &panel, "Music volume", {0, 200}, {800, 100}, 64);
  // Made as a bare element because the Slider component is added by hand; its reference goes to
  // Settings below.
  Object& sliderObject = Element(rt, "MusicVolume", &panel, {0, 60}, {800, 90});
  auto& slider = sliderObject.Add<Slider>();
  Tap(rt, "Home", &panel, "Back", {0, -400}, kWide, Call(m.start, &GameStartManager::Home));
  // Settings lives on the panel itself, and its slider is assigned after the slider has been
  // built.
  auto& settings = panel.Add<Settings>();
  settings.musicVolumeSlider = RefOf(slider);
  return panel;
}

// Returns the shade and not the box, so the caller holds the parent of the whole dialog, its texts
// and buttons included.
Object& BuildRatePanel(Runtime& rt, Object& canvas, const Managers& m) {
  Object& shade = Modal(rt, "RatePanel", canvas);
  Object& box = Panel(rt, "Rate box", &shade, {}, {900, 700}, "ui:panel");
  Text(rt, "Question", &box, "Enjoying the game?", {0, 200}, {820, 120}, 72);
  Text(rt, "Ask", &box, "A rating helps a lot.", {0, 80}, {820, 100}, 52);
  Tap(rt, "RateBtn", &box, "Rate", {-200, -180}, {340, 150}, Call(m.rate, &RateManager::RateBtn));
  Tap(rt, "LaterBtn", &box, "Later", {200, -180}, {340, 150}, Call(m.rate, &RateManager::LaterBtn));
  return shade;
}

// Unlike the other builders here, this returns a reference to the component instead of its object,
// since callers need its methods to bind a button to it.
Ref<GameServicesPanel> BuildGameServicesPanel(Runtime& rt, Object& canvas,
                                              const MenuSceneConfig& config) {
  Object& shade = Modal(rt, "GameServicesPanel", canvas);
  Object& box = Panel(rt, "Services box", &shade, {}, {900, 1060}, "ui:panel");
  auto& panel = shade.Add<GameServicesPanel>();
  // The client and the ids come from the scene's config; the panel is handed them here and creates
  // neither.
  panel.client = config.gameServices;
  panel.ids = config.gameServicesIds;
  Text(rt, "Heading", &box, "Achievements", {0, 380}, {820, 140}, 84);
  // Rows fall at 220, 110, 0 and -110, which leaves the best score at -240 clear below them.
  float y = 220.0f;
  for (const char* name :
       {"Achievement 10", "Achievement 50", "Achievement 100", "Achievement 150"}) {
    // The list keeps this order, so entry 0 is the label named "Achievement 10". The labels start
    // blank, as does the score, and are kept by reference to be filled in later.
    panel.achievementTexts.push_back(
        RefOf(*Text(rt, name, &box, "", {0, y}, {820, 100}, 56).Get<Label>()));
    y -= 110.0f;
  }
  panel.scoreText =
      RefOf(*Text(rt, "Best score", &box, "", {0, -240}, {820, 100}, 56).Get<Label>());
  // The callback takes a Ref to the component on the shade, so the button inside the box can close
  // the dialog that contains it.
  Tap(rt, "CloseGameServices", &box, "Close", {0, -390}, {340, 140},
      Call(RefOf(panel), &GameServicesPanel::CloseGameServices));
  return RefOf(panel);
}

}  // namespace m3::menu
