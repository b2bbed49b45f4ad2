/*
 * Builds a one-level world in memory, opens a headless session on it and lets the flow tests read
 * and drive it. The constructor turns a FlowLevel into a level entry and session options, with a
 * hook that adds the progress and services objects. Scene objects are looked up at the time of
 * each call, so a lookup sees the current scene. Press only queues a click, so time has to be
 * stepped before its effect can be checked.
 */
#include "tests/flow/FlowScene.h"

#include <gtest/gtest.h>

#include "app/scenes/LevelFlowObjects.h"
#include "app/scenes/LevelTemplates.h"
#include "board/LevelPreference.h"
#include "flow/SceneNames.h"
#include "platform/Widgets.h"
#include "services/GameServicesManager.h"

namespace m3::testing {
namespace {

// A missing container gives an empty list. A goal panel without a text object still adds an empty
// string, so positions match the panels' order.
std::vector<std::string> LabelsUnder(const Runtime& rt, const char* containerName) {
  std::vector<std::string> labels;
  const Object* container = rt.FindByName(containerName);
  if (!container) return labels;
  for (const Object* panel : container->children()) {
    if (const auto* goal = panel->Get<GoalPanel>()) {
      const Label* text = goal->thisText.get();
      labels.push_back(text ? text->text : "");
    }
  }
  return labels;
}

}  // namespace

BlankGoal Goal(int needed, const std::string& tag) {
  BlankGoal goal;
  goal.numberNeeded = needed;
  goal.matchValue = tag;
  goal.goalSprite = "piece:" + tag;
  return goal;
}

FlowScene::FlowScene(const FlowLevel& level) {
  client_ = std::make_shared<LocalGameServicesClient>();
  auto entry = std::make_shared<Level>();
  entry->width = 5;
  entry->height = 5;
  for (const char* colour : {"Red", "Blue", "Green", "Yellow"}) {
    entry->dots.push_back(PieceTemplate(colour, 1.0f));
  }
  entry->scoreGoals = level.scoreGoals;
  entry->endGameRequirements = {level.gameType, level.counterValue};
  entry->levelGoals = level.goals;

  SessionOptions options;
  options.scene.world = std::make_shared<World>();
  // Index 4 makes five entries: the level goes in the last one and the four before it stay empty.
  options.scene.world->levels.resize(static_cast<std::size_t>(level.levelIndex) + 1);
  options.scene.world->levels.back() = entry;
  options.scene.authored.level = level.levelIndex;
  options.scene.soundManager = false;
  // Captured by value, since `level` may be the default argument's temporary, gone once the
  // constructor call ends.
  options.scene.beforeBuild = [level, client = client_](Runtime& rt) {
    // As the level select leaves it for the first load.
    if (!rt.preferences().HasKey(kCurrentLevelKey)) {
      rt.preferences().SetInt(kCurrentLevelKey, level.levelIndex);
    }
    if (level.progressHolder && !GameData::gameData) rt.Create(GameDataTemplate(true), {});
    if (level.gameServices && !rt.Find<GameServicesManager>()) {
      rt.Create(GameServicesManagerTemplate(client), {});
    }
  };
  options.frameTime = level.frameTime;
  options.random = std::make_unique<SeededRandom>(7);
  session_ = std::make_unique<LevelSession>(std::move(options));
}

bool FlowScene::Shown(const char* objectName) const {
  const Object* o = rt().FindByName(objectName);
  return o && o->activeInHierarchy();
}

std::string FlowScene::Text(const char* objectName) const {
  const Object* o = rt().FindByName(objectName);
  const Label* label = o ? o->Get<Label>() : nullptr;
  return label ? label->text : "";
}

std::vector<std::string> FlowScene::GoalBarLabels() const { return LabelsUnder(rt(), "Goal Bar"); }

std::vector<std::string> FlowScene::GoalIntroLabels() const {
  return LabelsUnder(rt(), "Goal Intro");
}

void FlowScene::Press(const std::string& handler) {
  for (Button* button : rt().FindAll<Button>()) {
    if (button->handler != handler) continue;
    // A Ref instead of the raw pointer lets the queued click be dropped if the button is gone by
    // then.
    Ref<Button> target = button->RefTo(button);
    rt().QueueAction([target] {
      if (Button* b = target.get()) b->Click();
    });
    return;
  }
  ADD_FAILURE() << "no button with handler " << handler;
}

void FlowScene::Seconds(double seconds) {
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost one
  // frame too many.
  const double until = rt().time() + seconds;
  while (rt().time() < until - 1e-9) rt().Step();
}

}  // namespace m3::testing
