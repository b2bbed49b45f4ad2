/*
 * Reads the level's managers, panels and saved record and writes them into a snapshot as JSON.
 * AddLevelFlowFields is the entry: it looks the managers up in the running scene and fills plain
 * fields straight from them, leaving the goal labels, panels and progress to the helpers. A
 * manager the scene lacks leaves its fields out, while an ending manager without its counter label
 * gives null for the label's colour and text.
 */
#include "harness/FlowSnapshot.h"

#include "board/Board.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "progress/SaveData.h"
#include "services/AdsManagerBonus.h"

namespace m3 {
namespace {

using json = nlohmann::ordered_json;

json ColorOf(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json GoalLabels(const GoalManager& goals) {
  json labels = json::array();
  // A panel without a text still gets a null entry, so an index here is the same index in
  // currentGoals.
  for (const Ref<GoalPanel>& panel : goals.currentGoals) {
    const Label* text = panel ? panel->thisText.get() : nullptr;
    labels.push_back(text ? json(text->text) : json(nullptr));
  }
  return labels;
}

json StoredProgress(Runtime& runtime) {
  const GameData* holder = GameData::gameData.get();
  if (holder == nullptr) return nullptr;
  const SaveData& record = holder->saveData;
  json unlocked = json::array();
  // Indexes count from 0, and without an isActive list the array stays empty.
  for (int i = 0; record.isActive && i < static_cast<int>(record.isActive->size()); ++i) {
    if (LevelUnlocked(record, i)) unlocked.push_back(i);
  }
  json progress = {{"totalScore", record.totalScore}, {"unlocked", unlocked}};
  if (const Board* board = runtime.Find<Board>()) {
    progress["highScore"] = HighScoreAt(record, board->level);
    progress["stars"] = StarsAt(record, board->level);
  }
  return progress;
}

void AddPanels(json& out, Runtime& runtime) {
  // Indexing creates the entry as null when it is missing; panels already written by another part
  // of the snapshot are kept.
  json& panels = out["panels"];
  if (!panels.is_object()) panels = json::object();
  if (const FadePanelController* fade = runtime.Find<FadePanelController>()) {
    const Animator* fadeAnim = fade->panelAnim.get();
    const Animator* info = fade->gameInfoAnim.get();
    // Up until their "Out" is set; the fade comes back with "Game Over".
    panels["fade"] =
        fadeAnim != nullptr && (!fadeAnim->GetBool("Out") || fadeAnim->GetBool("Game Over"));
    panels["levelInfo"] = info != nullptr && !info->GetBool("Out");
  }
}

}  // namespace

void AddLevelFlowFields(json& out, Runtime& runtime) {
  if (const ScoreManager* score = runtime.Find<ScoreManager>()) {
    out["numberStars"] = score->numberStars;
  }
  if (const EndGameManager* ending = runtime.Find<EndGameManager>()) {
    out["timerSeconds"] = ending->timerSeconds;
    const Label* counter = ending->counter.get();
    out["counterColor"] = counter ? ColorOf(counter->color) : json(nullptr);
    out["counterText"] = counter ? json(counter->text) : json(nullptr);
  }
  if (const GoalManager* goals = runtime.Find<GoalManager>())
    out["goalLabels"] = GoalLabels(*goals);
  AddPanels(out, runtime);
  if (const AdsManagerBonus* ads = runtime.Find<AdsManagerBonus>()) {
    const Button* button = ads->AdsButton.get();
    out["adsButton"] = button != nullptr && button->object().activeSelf();
  }
  out["progress"] = StoredProgress(runtime);
  out["scene"] = runtime.activeScene();
  // Starts as an object so that having no stored keys gives an empty object rather than null.
  json preferences = json::object();
  for (const auto& [key, value] : runtime.preferences().All()) preferences[key] = value;
  out["preferences"] = preferences;
}

}  // namespace m3
