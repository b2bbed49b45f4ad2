/*
 * Builds the level's sound, pause screen, advert bonus and background as runtime objects, and
 * wires them to their managers through Refs. Clicks look their manager up again when they fire, so
 * they hold no raw pointers. The sound, pause, bonus and background builders stand alone, while
 * ConnectAdvertButton and AddInterfaceScalers work on what CreateLevelFlowObjects has made and so
 * come after it.
 */
#include "app/scenes/LevelExtras.h"

#include <string>

#include "app/scenes/LevelFlowObjects.h"
#include "app/scenes/UiElement.h"
#include "audio/SoundManager.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "media/art/Backgrounds.h"
#include "media/sound/Sounds.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "screen/InterfaceScalers.h"
#include "screen/RandomBackground.h"
#include "services/AdsManagerBonus.h"

namespace m3 {
namespace {

Label& Caption(Object& o, const std::string& text, float fontSize) {
  auto& label = o.Add<Label>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

// The click captures a Ref, not a T*, so it does nothing once the target is gone.
template <class T, class Call>
Button& Handler(Object& o, const std::string& name, Ref<T> target, Call call) {
  auto& button = o.Add<Button>();
  button.handler = name;
  button.onClick = [target, call] {
    if (T* t = target.get()) call(*t);
  };
  return button;
}

constexpr Vec2 kCentre{0.5f, 0.5f};
// Over the level's bar, its intro and its end panels.
constexpr int kPauseScreenOrder = 20;

}  // namespace

SoundManager& BuildSoundManager(Runtime& rt) {
  Object& manager = rt.CreateEmpty("SoundManager");
  auto& sound = manager.Add<SoundManager>();
  int n = 0;
  for (const std::string& clip : ClearingClipNames()) {
    // Names count from 1 (DestroyNoise1, DestroyNoise2), and destroyNoise keeps the order of
    // ClearingClipNames.
    Object& source = rt.CreateEmpty("DestroyNoise" + std::to_string(++n), {}, &manager);
    source.Add<AudioSource>().clip = clip;
    sound.destroyNoise.push_back(source.GetRef<AudioSource>());
  }
  Object& music = rt.CreateEmpty("BackgroundMusic", {}, &manager);
  auto& source = music.Add<AudioSource>();
  const auto tunes = MusicClipNames();
  // An empty list has no front; the source is then still wired up, just without a tune chosen
  // here.
  if (!tunes.empty()) source.clip = tunes.front();
  source.loop = true;
  sound.backgroundMusic = music.GetRef<AudioSource>();
  return sound;
}

PauseManager& BuildPauseManager(Runtime& rt) {
  Object& holder = rt.CreateEmpty("PauseManager");
  auto& pause = holder.Add<PauseManager>();
  const Ref<PauseManager> target = holder.GetRef<PauseManager>();

  // The offset is to the button's centre: 90 in from the corner, less half of 120, leaves a margin
  // of 30.
  Object& button =
      Element(rt, kPauseButtonName, nullptr, {1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f});
  button.Add<Image>().picture = "ui:pause";
  button.Add<ButtonPauseDimension>();
  Handler(button, "PauseGame", target, [](PauseManager& p) { p.PauseGame(); });

  // The dim covers the whole screen and takes its touches: the board under it rests, and only
  // the panel's buttons answer.
  Object& dim = Element(rt, "TransparentBackground", nullptr, kCentre, {}, {3000.0f, 3000.0f});
  auto& dimRect = *dim.Get<UiRect>();
  dimRect.stretch = true;
  dimRect.blocksTouches = true;
  // At 20 this lies above the overlay canvas, which CreateLevelFlowObjects puts at 10.
  dimRect.sortingOrder = kPauseScreenOrder;
  dim.Add<Image>().color = kOverlayDim;
  // It fades in, and the panel on it with it.
  dim.Add<PanelMotion>().fadesIn = true;
  // The panel made next is a child of this object and is not switched off itself.
  dim.SetActive(false);
  pause.transparentBackground = dim.ref();

  Object& panel = Element(rt, kPausePanelName, &dim, kCentre, {}, {800.0f, 900.0f});
  panel.Get<UiRect>()->blocksTouches = true;
  panel.Add<Image>().picture = "ui:panel";
  panel.Add<PauseMenuDimension>();
  pause.pausePanel = panel.ref();

  Object& level = Element(rt, "LevelText", &panel, kCentre, {0.0f, 330.0f}, {600.0f, 110.0f});
  Caption(level, "Level", 72.0f);
  level.Add<LevelTextDimension>();
  pause.levelText = level.GetRef<Label>();

  Object& sound = Element(rt, "SoundButton", &panel, kCentre, {0.0f, 120.0f}, {160.0f, 160.0f});
  // The first picture comes from the manager's own field, so the name is kept in one place.
  sound.Add<Image>().picture = pause.musicOnSprite;
  Handler(sound, "SoundButton", target, [](PauseManager& p) { p.SoundButton(); });
  // The manager is given the Image, not the Button, despite the field's name.
  pause.soundButton = sound.GetRef<Image>();

  Object& resume = Element(rt, "Resume", &panel, kCentre, {0.0f, -90.0f}, {480.0f, 130.0f});
  resume.Add<Image>().picture = "ui:button";
  Caption(resume, "Resume", 56.0f);
  // Resume calls the same PauseGame as the pause button, so a change there affects both.
  Handler(resume, "PauseGame", target, [](PauseManager& p) { p.PauseGame(); });

  Object& exit = Element(rt, "ExitGame", &panel, kCentre, {0.0f, -260.0f}, {480.0f, 130.0f});
  exit.Add<Image>().picture = "ui:button";
  Caption(exit, "Menu", 56.0f);
  Handler(exit, "ExitGame", target, [](PauseManager& p) { p.ExitGame(); });
  return pause;
}

AdsManagerBonus& BuildAdsManagerBonus(Runtime& rt, std::shared_ptr<AdvertService> adverts,
                                      const AdvertSettings& settings) {
  return rt.CreateEmpty("AdsManagerBonus").Add<AdsManagerBonus>(std::move(adverts), settings);
}

// Call it after CreateLevelFlowObjects, which sets tryAgainPanel and may supply AdsButton. With a
// null `ending` there is no lose panel, and a button made here has no parent.
void ConnectAdvertButton(Runtime& rt, AdsManagerBonus& bonus, EndGameManager* ending) {
  Object* losePanel = ending ? ending->tryAgainPanel.get() : nullptr;
  if (!bonus.AdsButton) {
    // Fills the third place in the lose panel's row: the others are centred at -275 and 0, so at
    // 240 wide this one spans 155 to 395, within the panel's half-width of 430.
    Object& made =
        Element(rt, kAdsButtonName, losePanel, {0.5f, 0.0f}, {275.0f, 160.0f}, {240.0f, 120.0f});
    made.Add<Image>().picture = "ui:button";
    Caption(made, "+ Moves", 44.0f);
    auto& button = made.Add<Button>();
    button.handler = "DisplayVideoADS";
    bonus.AdsButton = made.GetRef<Button>();
  }
  const Ref<AdsManagerBonus> target = bonus.RefTo(&bonus);
  // Replaces the empty click that CreateLevelFlowObjects gives its button; without this a tap
  // would do nothing.
  bonus.AdsButton->onClick = [target] {
    if (AdsManagerBonus* b = target.get()) b->DisplayVideoADS();
  };
  // The scene has all three, so every step of the bonus runs.
  bonus.TryAgainPanel = losePanel ? losePanel->ref() : ObjectRef();
  bonus.Button = bonus.AdsButton->object().ref();
  // Without an ending the counter reference stays as it was.
  if (ending) bonus.currentCounterValue = ending->counter;
}

// Must run before the goal manager builds its panels, since changing the template does not alter
// panels already made. Each further call would wrap the template again and add another scaler.
void AddInterfaceScalers(const LevelFlowParts& flow) {
  if (Object* score = flow.scoreBox) score->Add<ScoreBarDimension>();
  // Goal items are made from the template when the goal manager starts.
  if (GoalManager* goals = flow.goals; goals && !goals->goalPrefab.empty()) {
    // Copied first because the next assignment replaces it; the wrapper needs the earlier build to
    // call.
    auto build = goals->goalPrefab.build;
    goals->goalPrefab.build = [build](Object& o) {
      // The earlier build goes first, so the panel's rectangle, image and text exist before the
      // scaler is added.
      if (build) build(o);
      o.Add<GoalPrefabDimension>();
    };
  }
}

Object& BuildRandomBackground(Runtime& rt, float centreX, float centreY) {
  return rt.Create({"Background",
                    {},
                    [](Object& o) {
                      auto& sprite = o.Add<Sprite>();
                      // Far below the other orders, to stay behind the board.
                      sprite.sortingOrder = -100;
                      // 27 by 48 is 9:16, the same shape as the 1080 by 1920 canvas.
                      sprite.size = {27.0f, 48.0f};
                      o.Add<RandomBackground>().Backgrounds = BackgroundPictureNames();
                      o.Add<BackgroundDimension>();
                    }},
                   {centreX, centreY});
}

}  // namespace m3
