#include "app/scenes/LevelWiring.h"

#include "audio/SoundManager.h"
#include "board/Board.h"
#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "flow/GoalManager.h"
#include "flow/LevelPhase.h"
#include "flow/ScoreManager.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"
#include "platform/SceneLookup.h"
#include "services/AdsManagerBonus.h"

namespace m3 {

namespace {

template <class T>
Ref<T> RefOf(T* part) {
  return part != nullptr ? part->RefTo(part) : Ref<T>();
}

void CountForGoals(BoardEvent<const std::string&>& event, Ref<GoalManager> goals) {
  event.Subscribe([goals](const std::string& tag) {
    if (GoalManager* g = goals.get()) {
      g->CompareGoal(tag);
      g->UpdateGoals();
    }
  });
}

}  // namespace

void WireLevel(Runtime& runtime, const LevelParts& parts) {
  Board& board = parts.board;
  LevelPhase& phase = board.object().Add<LevelPhase>();
  phase.board = board.RefTo(&board);
  phase.endGameManager = FindRef<EndGameManager>(runtime);
  phase.alertPanelController = FindRef<AlertPanelController>(runtime);
  phase.fadePanelController = FindRef<FadePanelController>(runtime);
  phase.adsManagerBonus = RefOf(parts.bonus);

  const Ref<EndGameManager> ending = phase.endGameManager;
  const Ref<AlertPanelController> alert = phase.alertPanelController;
  const Ref<LevelPhase> owner = phase.RefTo(&phase);
  const Ref<GoalManager> goals = FindRef<GoalManager>(runtime);
  const Ref<ScoreManager> score = FindRef<ScoreManager>(runtime);
  const Ref<SoundManager> sound = RefOf(parts.sound);
  const Ref<PauseManager> pause = RefOf(parts.pause);

  BoardEvents& events = board.events;
  events.started.Subscribe([ending, alert] {
    if (EndGameManager* e = ending.get()) e->MakeDifferentColorCounter();
    if (AlertPanelController* a = alert.get()) {
      if (Object* panel = a->alertPanel.get()) panel->SetActive(false);
    }
  });
  events.stateShown.Subscribe([ending] {
    if (EndGameManager* e = ending.get()) e->MakeDifferentColorCounter();
  });
  CountForGoals(events.pieceCleared, goals);
  events.clearingSound.Subscribe([sound] {
    if (SoundManager* s = sound.get()) s->PlayRandomDestroyNoise();
  });
  events.pointsScored.Subscribe([score](int points) {
    if (ScoreManager* s = score.get()) s->IncreaseScore(points);
  });
  CountForGoals(events.obstacleWornOut, goals);
  events.moveUsed.Subscribe([ending] {
    EndGameManager* e = ending.get();
    if (e != nullptr && e->requirements.gameType == GameType::Moves) e->DecreaseCounterValue();
  });
  events.refillsDone.Subscribe([owner] {
    if (LevelPhase* p = owner.get()) p->CheckAlertPanelActivate();
  });
  events.turnSettled.Subscribe([owner] {
    if (LevelPhase* p = owner.get()) p->CheckPauseOrMove();
  });
  events.paused = [pause] {
    const PauseManager* p = pause.get();
    return p != nullptr && p->paused;
  };
}

}  // namespace m3
