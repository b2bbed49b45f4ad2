#include "tests/flow/FlowScene.h"

#include <gtest/gtest.h>

#include "app/scenes/LevelFlowObjects.h"
#include "app/scenes/PlaceholderMenuScene.h"
#include "flow/SceneNames.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/GameServicesManager.h"

namespace m3::testing {
namespace {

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

FlowScene::FlowScene(FlowLevel level) {
  HeadlessOptions options;
  options.frameTime = level.frameTime;
  runtime_ = MakeHeadlessRuntime(options);
  client_ = std::make_shared<LocalGameServicesClient>();

  auto entry = std::make_shared<Level>();
  entry->scoreGoals = level.scoreGoals;
  entry->endGameRequirements = {level.gameType, level.counterValue};
  entry->levelGoals = level.goals;
  world_ = std::make_shared<World>();
  world_->levels.resize(static_cast<std::size_t>(level.levelIndex) + 1);
  world_->levels.back() = entry;
  runtime_->preferences().SetInt(names::kCurrentLevel, level.levelIndex);

  auto build = [this, level](Runtime& rt) {
    if (level.progressHolder && !rt.Find<GameData>()) {
      Object& holder = rt.CreateEmpty("Game Data");
      holder.Add<GameData>();
      rt.KeepAcrossLoads(holder);
    }
    if (level.gameServices && !rt.Find<GameServicesManager>()) {
      rt.Create(GameServicesManagerTemplate(client_), {});
    }
    Object& boardObject = rt.CreateEmpty("Board", {}, nullptr, "Board");
    auto& board = boardObject.Add<Board>();
    board.world = world_;
    board.level = rt.preferences().GetInt(names::kCurrentLevel);
    if (const auto& chosen = board.level < static_cast<int>(world_->levels.size())
                                 ? world_->levels[static_cast<std::size_t>(board.level)]
                                 : nullptr) {
      board.scoreGoals = chosen->scoreGoals;
    }
    board.currentState = GameState::pause;
    CreateLevelFlowObjects(rt);
  };
  runtime_->RegisterScene(names::kSampleScene, build);
  RegisterPlaceholderMenuScene(*runtime_);
  runtime_->StartFirstScene(names::kSampleScene);
}

bool FlowScene::Shown(const char* objectName) const {
  const Object* o = runtime_->FindByName(objectName);
  return o && o->activeInHierarchy();
}

std::string FlowScene::Text(const char* objectName) const {
  const Object* o = runtime_->FindByName(objectName);
  const Label* label = o ? o->Get<Label>() : nullptr;
  return label ? label->text : "";
}

std::vector<std::string> FlowScene::GoalBarLabels() const {
  return LabelsUnder(*runtime_, "Goal Bar");
}

std::vector<std::string> FlowScene::GoalIntroLabels() const {
  return LabelsUnder(*runtime_, "Goal Intro");
}

void FlowScene::Press(const std::string& handler) {
  for (Button* button : runtime_->FindAll<Button>()) {
    if (button->handler != handler) continue;
    Ref<Button> target = button->RefTo(button);
    runtime_->QueueAction([target] {
      if (Button* b = target.get()) b->Click();
    });
    return;
  }
  ADD_FAILURE() << "no button with handler " << handler;
}

void FlowScene::Seconds(double seconds) {
  const double until = runtime_->time() + seconds;
  while (runtime_->time() < until - 1e-9) runtime_->Step();
}

}  // namespace m3::testing
