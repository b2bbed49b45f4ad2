#include "app/scenes/LevelFlowObjects.h"

#include <string>

#include "app/scenes/FlowWidgets.h"
#include "app/scenes/GoalRowFit.h"
#include "app/scenes/LevelExtras.h"
#include "app/scenes/UiElement.h"
#include "board/Board.h"
#include "flow/AlertPanelController.h"
#include "flow/BackToSplash.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "flow/GoalManager.h"
#include "flow/GoalPanel.h"
#include "flow/RestartGame.h"
#include "flow/ScoreManager.h"
#include "platform/Widgets.h"
#include "services/AdsManagerBonus.h"

namespace m3 {
namespace {

constexpr Color kText{255, 255, 255, 255};
constexpr Color kPanel{255, 255, 255, 255};
// The intro and the end panels lie over the level's bar and its pause button; the pause screen
// and the advert lie over them in turn.
constexpr int kLevelOverlayOrder = 10;

// A canvas that covers the screen on every phone shape, so bars and dims reach its edges.
Object& Canvas(Runtime& rt, const std::string& name, int sortingOrder) {
  Object& o = rt.CreateEmpty(name);
  auto& rect = o.Add<UiRect>();
  rect.stretch = true;
  rect.sortingOrder = sortingOrder;
  return o;
}

void TakeTouches(Object& o) { o.Get<UiRect>()->blocksTouches = true; }

Label& AddLabel(Object& o, const std::string& text, float fontSize, Color color = kText) {
  auto& label = o.Add<Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Image& AddImage(Object& o, const std::string& picture, Color color = kPanel) {
  auto& image = o.Add<Image>();
  image.picture = picture;
  image.color = color;
  return image;
}

Object& MakeButton(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 offset,
                   const std::string& caption, const std::string& handler,
                   std::function<void()> onClick) {
  // Three side by side clear the end panel's frame.
  Object& o = Element(rt, name, parent, anchor, offset, {240.0f, 120.0f});
  AddImage(o, "ui:button");
  AddLabel(o, caption, 52.0f);
  auto& button = o.Add<Button>();
  button.handler = handler;
  button.onClick = std::move(onClick);
  return o;
}

template <class T>
std::function<void()> Call(T& component, void (T::*handler)()) {
  Ref<T> target = component.RefTo(&component);
  return [target, handler] {
    if (T* c = target.get()) (c->*handler)();
  };
}

Template GoalPanelTemplate() {
  return {
      "Goal Panel", {}, [](Object& o) {
        auto& rect = o.Add<UiRect>();
        rect.size = {170.0f, 170.0f};
        Runtime& rt = o.runtime();
        Object& picture = Element(rt, "Goal Image", &o, {0.5f, 0.62f}, {}, {110.0f, 110.0f});
        Object& text = Element(rt, "Goal Text", &o, {0.5f, 0.0f}, {0.0f, 20.0f}, {170.0f, 50.0f});
        auto& panel = o.Add<GoalPanel>();
        Image& image = AddImage(picture, "");
        Label& label = AddLabel(text, "", 40.0f);
        panel.thisImage = image.RefTo(&image);
        panel.thisText = label.RefTo(&label);
      }};
}

// A row of goal panels laid out by the goal manager as it adds them.
Object& GoalRow(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 offset) {
  Object& row = Element(rt, name, parent, anchor, offset, {900.0f, 180.0f});
  row.Add<GoalRowLayout>();
  return row;
}

StarRow& MakeStarRow(Runtime& rt, const std::string& name, Object& parent, Vec2 offset,
                     float starSize) {
  Object& stars = Element(rt, name, &parent, {0.5f, 0.0f}, offset, {starSize * 3.6f, starSize});
  auto& row = stars.Add<StarRow>();
  for (int i = 0; i < 3; ++i) {
    Object& star =
        Element(rt, name + " " + std::to_string(i + 1), &stars, {0.5f, 0.5f},
                {static_cast<float>(i - 1) * starSize * 1.2f, 0.0f}, {starSize, starSize});
    Image& image = AddImage(star, "ui:star-empty");
    row.stars.push_back(image.RefTo(&image));
  }
  return row;
}

struct TopBar {
  Object* root;
  EndGameManager* endGame;
  ScoreManager* score;
  Object* scoreBox;
  Object* goalBar;
  GoalRowFit* goalRowFit;
};

TopBar CreateTopBar(Runtime& rt, Object& canvas) {
  Object& bar = Element(rt, "Top Bar", &canvas, {0.5f, 1.0f}, {0.0f, -140.0f}, {1080.0f, 280.0f});
  AddImage(bar, "ui:panel", {40, 40, 70, 230});

  Object& counterBox =
      Element(rt, "Counter", &bar, {0.0f, 0.5f}, {130.0f, 10.0f}, {220.0f, 220.0f});
  Object& moves =
      Element(rt, "Moves Label", &counterBox, {0.5f, 1.0f}, {0.0f, -30.0f}, {220.0f, 60.0f});
  AddLabel(moves, "Moves", 44.0f);
  Object& time =
      Element(rt, "Time Label", &counterBox, {0.5f, 1.0f}, {0.0f, -30.0f}, {220.0f, 60.0f});
  AddLabel(time, "Time", 44.0f);
  Object& number = Element(rt, "Counter Text", &counterBox, {0.5f, 0.4f}, {}, {220.0f, 120.0f});
  Label& counter = AddLabel(number, "0", 96.0f);

  Object& managers = rt.CreateEmpty("End Game Manager", {}, &bar);
  auto& endGame = managers.Add<EndGameManager>();
  // The scene's own limit and goals play when the chosen level is not in the world (the level
  // select offers more levels than the starter world holds): a fair level, not an instant loss.
  endGame.requirements = {GameType::Moves, 30};
  endGame.counter = counter.RefTo(&counter);
  endGame.movesLabel = moves.ref();
  endGame.timeLabel = time.ref();

  Object& scoreBox = Element(rt, "Score", &bar, {1.0f, 0.5f}, {-330.0f, 10.0f}, {340.0f, 220.0f});
  Object& scoreNumber =
      Element(rt, "Score Text", &scoreBox, {0.5f, 1.0f}, {0.0f, -50.0f}, {340.0f, 90.0f});
  Label& scoreText = AddLabel(scoreNumber, "0", 72.0f);
  auto& scoreAnim = scoreNumber.Add<Animator>();
  Object& track = Element(rt, "Score Bar Back", &scoreBox, {0.5f, 0.45f}, {}, {320.0f, 36.0f});
  AddImage(track, "ui:bar-back");
  Object& fill = Element(rt, "Score Bar", &track, {0.5f, 0.5f}, {}, {320.0f, 36.0f});
  Image& scoreBar = AddImage(fill, "ui:bar-fill");
  scoreBar.fillAmount = 0.0f;
  StarRow& starRow = MakeStarRow(rt, "Score Stars", scoreBox, {0.0f, 40.0f}, 80.0f);

  auto& score = managers.Add<ScoreManager>();
  score.scoreText = scoreText.RefTo(&scoreText);
  score.scoreBar = scoreBar.RefTo(&scoreBar);
  score.animator = scoreAnim.RefTo(&scoreAnim);
  starRow.scoreManager = score.RefTo(&score);

  // Under the bar, so that any number of goals leaves the counter, score and pause button clear;
  // the bar is no taller than its counter and score, so the goals keep their size above a big
  // board on all but the squattest screens.
  Object& goals = GoalRow(rt, "Goal Bar", &canvas, {0.5f, 1.0f}, {0.0f, -380.0f});
  auto& fit = goals.Add<GoalRowFit>();
  fit.top = 290.0f;
  return {&bar, &endGame, &score, &scoreBox, &goals, &fit};
}

Object& CreateAlertPanel(Runtime& rt, Object& canvas) {
  Object& alert =
      Element(rt, "Alert Panel", &canvas, {0.5f, 0.0f}, {0.0f, 260.0f}, {760.0f, 110.0f});
  AddImage(alert, "ui:panel", {200, 60, 20, 235});
  AddLabel(alert, "Hurry up!", 56.0f);
  alert.Add<Animator>();
  // "Out" brings the warning up from below the board; "Idle" would send it back.
  auto& motion = alert.Add<PanelMotion>();
  motion.rest = {0.0f, {0.0f, -160.0f}};
  motion.rules = {{"Out", {1.0f, {}}}};
  alert.SetActive(false);
  return alert;
}

Object& CreateEndPanel(Runtime& rt, Object& canvas, const std::string& name,
                       const std::string& title) {
  Object& panel = Element(rt, name, &canvas, {0.5f, 0.5f}, {}, {860.0f, 900.0f});
  AddImage(panel, "ui:panel", {60, 50, 110, 245});
  TakeTouches(panel);
  Object& heading =
      Element(rt, name + " Title", &panel, {0.5f, 1.0f}, {0.0f, -130.0f}, {800.0f, 140.0f});
  AddLabel(heading, title, 96.0f);
  panel.SetActive(false);
  return panel;
}

}  // namespace

LevelFlowParts CreateLevelFlowObjects(Runtime& rt, const Board& board, AdsManagerBonus& bonus,
                                      const LevelFlowConfig& config) {
  Object& canvas = Canvas(rt, "Flow Canvas", 0);
  TopBar top = CreateTopBar(rt, canvas);

  Object& alert = CreateAlertPanel(rt, canvas);
  Object& alertHolder = rt.CreateEmpty("Alert Panel Controller", {}, &canvas);
  auto& alertController = alertHolder.Add<AlertPanelController>();
  alertController.alertPanel = alert.ref();
  auto* alertAnim = alert.Get<Animator>();
  alertController.alertPanelAnim = alertAnim->RefTo(alertAnim);

  // The fade and the level-info panel hold the frozen board until the player's OK.
  Object& overlay = Canvas(rt, "Overlay Canvas", kLevelOverlayOrder);
  Object& fade = Element(rt, "Fade Panel", &overlay, {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
  fade.Get<UiRect>()->stretch = true;
  TakeTouches(fade);
  AddImage(fade, "", kOverlayDim);
  auto& fadeAnim = fade.Add<Animator>();
  // The dim lifts with the intro and comes back behind an end panel. "Out" is listed last so
  // that it wins: a reopened level keeps "Game Over" set beside it, and must be uncovered.
  auto& fadeMotion = fade.Add<PanelMotion>();
  fadeMotion.rules = {{"Game Over", {1.0f, {}}}, {"Out", {0.0f, {}}}};
  Object& info = Element(rt, "Level Info Panel", &overlay, {0.5f, 0.5f}, {}, {860.0f, 900.0f});
  TakeTouches(info);
  AddImage(info, "ui:panel", {60, 50, 110, 245});
  auto& infoAnim = info.Add<Animator>();
  auto& infoMotion = info.Add<PanelMotion>();
  infoMotion.rules = {{"Out", {0.0f, {0.0f, 1400.0f}}}};
  Object& heading =
      Element(rt, "Level Info Title", &info, {0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 120.0f});
  // Widened: a damaged "Current Level" can hold the largest int.
  AddLabel(heading, "Level " + std::to_string(static_cast<long long>(board.level) + 1), 88.0f);
  Object& caption = Element(rt, "Level Info Goals Caption", &info, {0.5f, 1.0f}, {0.0f, -250.0f},
                            {800.0f, 80.0f});
  AddLabel(caption, "Collect", 52.0f);
  Object& introGoals = GoalRow(rt, "Goal Intro", &info, {0.5f, 0.5f}, {0.0f, 20.0f});

  Object& fadeHolder = rt.CreateEmpty("Fade Panel Controller", {}, &canvas);
  auto& fadeController = fadeHolder.Add<FadePanelController>();
  fadeController.panelAnim = fadeAnim.RefTo(&fadeAnim);
  fadeController.gameInfoAnim = infoAnim.RefTo(&infoAnim);
  MakeButton(rt, "Level Info OK", &info, {0.5f, 0.0f}, {0.0f, 160.0f}, "OK", "OK",
             Call(fadeController, &FadePanelController::OK));

  // The win and lose panels, with the buttons that lead on. They lie on the dim, so they fade in
  // with it rather than standing bright on a board still being dimmed.
  Object& win = CreateEndPanel(rt, fade, "You Win Panel", "You win!");
  Object& lose = CreateEndPanel(rt, fade, "Try Again Panel", "Try again");
  // The win panel repeats the score and the stars the attempt earned.
  Object& winScore =
      Element(rt, "You Win Score", &win, {0.5f, 0.5f}, {0.0f, 110.0f}, {700.0f, 120.0f});
  auto& echo = winScore.Add<ScoreEcho>();
  Label& winScoreText = AddLabel(winScore, "0", 100.0f, {255, 238, 0, 255});
  echo.text = winScoreText.RefTo(&winScoreText);
  echo.scoreManager = top.score->RefTo(top.score);
  MakeStarRow(rt, "You Win Stars", win, {0.0f, 450.0f}, 130.0f).scoreManager =
      top.score->RefTo(top.score);
  top.endGame->youWinPanel = win.ref();
  top.endGame->tryAgainPanel = lose.ref();

  Object& buttons = rt.CreateEmpty("End Panel Buttons", {}, &canvas);
  auto& back = buttons.Add<BackToSplash>();
  back.sceneToLoad = config.menuScene;
  auto& restart = buttons.Add<RestartGame>();
  restart.levelToLoad = config.levelScene;
  MakeButton(rt, "Win OK", &win, {0.5f, 0.0f}, {-275.0f, 160.0f}, "OK", "WinOK",
             Call(back, &BackToSplash::WinOK));
  MakeButton(rt, "Win Restart", &win, {0.5f, 0.0f}, {0.0f, 160.0f}, "Again", "Restart",
             Call(restart, &RestartGame::Restart));
  MakeButton(rt, "Win Next", &win, {0.5f, 0.0f}, {275.0f, 160.0f}, "Next", "NextLevel",
             Call(restart, &RestartGame::NextLevel));
  MakeButton(rt, "Lose OK", &lose, {0.5f, 0.0f}, {-275.0f, 160.0f}, "OK", "LoseOK",
             Call(back, &BackToSplash::LoseOK));
  MakeButton(rt, "Lose Restart", &lose, {0.5f, 0.0f}, {0.0f, 160.0f}, "Again", "Restart",
             Call(restart, &RestartGame::Restart));

  // The rewarded bonus offers its advert on the lose panel; the advert side may bring its own.
  if (!bonus.AdsButton) {
    const Level* level = board.levelRecord();
    const bool timed = level && level->endGameRequirements.gameType == GameType::Time;
    Object& adsButton = MakeButton(rt, kAdsButtonName, &lose, {0.5f, 0.0f}, {275.0f, 160.0f},
                                   timed ? "+ Time" : "+ Moves", "DisplayVideoADS", [] {});
    adsButton.SetActive(config.adsButtonShown);
    auto* button = adsButton.Get<Button>();
    bonus.AdsButton = button->RefTo(button);
  }

  Object& goalHolder = rt.CreateEmpty("Goal Manager", {}, &canvas);
  auto& goals = goalHolder.Add<GoalManager>();
  goals.goalPrefab = GoalPanelTemplate();
  goals.authoredGoals = {{20, 0, "piece:Red", "Red"}, {20, 0, "piece:Blue", "Blue"}};
  goals.goalIntroParent = introGoals.ref();
  goals.goalGameParent = top.goalBar->ref();
  return {top.endGame, top.score, &goals,         &alertController, &fadeController,
          &back,       &restart,  top.goalRowFit, top.scoreBox};
}

}  // namespace m3
