/*
 * Sets up the level's goals, counts towards them and declares the win. Start points levelGoals at
 * the board's level record, or at the authored goals when there is none, and makes an intro and an
 * in-game panel for each goal. CompareGoal only changes the counts; UpdateGoals shows them and
 * tests for the win, so it has to run after the counting.
 */
#include "flow/GoalManager.h"

#include "flow/EndGameManager.h"
#include "platform/Runtime.h"

namespace m3 {
namespace {

std::string CountText(int collected, int needed) {
  return std::to_string(collected) + "/" + std::to_string(needed);
}

}  // namespace

void GoalManager::Start() {
  GetGoals();
  SetupGoals();
}

void GoalManager::GetGoals() {
  Level* entry = board ? board->levelRecord() : nullptr;
  if (!entry) {
    // levelGoals is a span and borrows this vector's storage, so adding to authoredGoals
    // afterwards could leave it pointing at freed memory.
    levelGoals = authoredGoals;
    return;
  }
  levelGoals = entry->levelGoals;
  // The record outlives the attempt, so a replay must not inherit the last one's counts.
  for (BlankGoal& goal : levelGoals) goal.numberCollected = 0;
}

void GoalManager::SetupGoals() {
  for (const BlankGoal& goal : levelGoals) {
    MakePanel(goal, goalIntroParent.get());
    GoalPanel* inGame = MakePanel(goal, goalGameParent.get());
    // A goal whose panel could not be made still gets an empty entry; without it the later panels
    // would shift and show the wrong goal's count.
    currentGoals.push_back(inGame ? inGame->RefTo(inGame) : Ref<GoalPanel>());
  }
}

GoalPanel* GoalManager::MakePanel(const BlankGoal& goal, Object* parent) {
  if (goalPrefab.empty()) return nullptr;
  const Vec2 at = parent ? parent->position() : Vec2{};
  Object& made = runtime().Create(goalPrefab, at, parent);
  GoalPanel* panel = made.Get<GoalPanel>();
  if (!panel) return nullptr;
  panel->thisSprite = goal.goalSprite;
  panel->thisString = CountText(0, goal.numberNeeded);
  return panel;
}

void GoalManager::CompareGoal(const std::string& goalToCompare) {
  // Every goal with this tag counts it, and counting goes on past the target.
  for (BlankGoal& goal : levelGoals) {
    if (goal.matchValue == goalToCompare) ++goal.numberCollected;
  }
}

void GoalManager::UpdateGoals() {
  std::size_t goalsCompleted = 0;
  for (std::size_t i = 0; i < levelGoals.size(); ++i) {
    const BlankGoal& goal = levelGoals[i];
    // With 12 collected of 10 needed the goal is met and its label reads 10/10.
    const bool met = goal.numberCollected >= goal.numberNeeded;
    // The label never shows more than the target.
    const int shown = met ? goal.numberNeeded : goal.numberCollected;
    if (i < currentGoals.size()) {
      if (GoalPanel* panel = currentGoals[i].get()) {
        if (Label* text = panel->thisText.get()) text->text = CountText(shown, goal.numberNeeded);
      }
    }
    if (met) ++goalsCompleted;
  }
  // A level with no goals passes too, since 0 >= 0. No earlier win is remembered here, so each
  // call made with every goal met runs WinGame again.
  if (goalsCompleted >= levelGoals.size()) {
    if (EndGameManager* manager = endGame.get()) manager->WinGame();
    runtime().log().Info("You win!");
  }
}

}  // namespace m3
