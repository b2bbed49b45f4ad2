/*
 * Connects the finished parts of a level so that they can reach one another and react to the
 * board. The board and its helpers are linked first, then the LevelPhase is added to the board's
 * object and handed to the flow parts, and the listeners are subscribed to the board's events
 * last. Listeners hold a Ref and look the part up when an event arrives, so a missing part is
 * passed over instead of being called.
 */
#include "app/scenes/LevelWiring.h"

#include "app/scenes/GoalRowFit.h"
#include "audio/SoundManager.h"
#include "board/Board.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "flow/AlertPanelController.h"
#include "flow/BackToSplash.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "flow/GoalManager.h"
#include "flow/LevelPhase.h"
#include "flow/RestartGame.h"
#include "flow/ScoreManager.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"
#include "screen/CameraScalar.h"
#include "services/AdsManagerBonus.h"

namespace m3 {

namespace {

// Turns a null pointer into an empty Ref, so callers can pass optional parts without checking them
// first.
template <class T>
Ref<T> RefOf(T* part) {
  return part != nullptr ? part->RefTo(part) : Ref<T>();
}

// Shared by cleared pieces and worn-out obstacles: both report a tag, so "Red" and "Slime" go
// through the same goal comparison, followed by the update.
void CountForGoals(BoardEvent<const std::string&>& event, Ref<GoalManager> goals) {
  event.Subscribe([goals](const std::string& tag) {
    if (GoalManager* g = goals.get()) {
      g->CompareGoal(tag);
      g->UpdateGoals();
    }
  });
}

// The board's own helpers, and the camera that frames it.
void WireBoard(const LevelParts& parts) {
  Board& board = parts.board;
  const Ref<Board> self = board.RefTo(&board);
  // These links run both ways: the board gets its helpers here, and the helpers that exist get the
  // board below.
  board.findMatches = RefOf(parts.finder);
  board.hintManager = RefOf(parts.hints);
  if (parts.finder != nullptr) parts.finder->board = self;
  if (parts.hints != nullptr) parts.hints->board = self;
  if (parts.cameraFit != nullptr) parts.cameraFit->board = self;
  if (parts.flow.goalRow != nullptr) {
    parts.flow.goalRow->board = self;
    parts.flow.goalRow->camera = RefOf(parts.camera);
  }
}

// Who in the level flow, the pause menu and the bonus speaks to whom.
void WireFlow(const LevelParts& parts, LevelPhase& phase) {
  const LevelFlowParts& flow = parts.flow;
  const Ref<Board> board = parts.board.RefTo(&parts.board);
  const Ref<LevelPhase> owner = phase.RefTo(&phase);
  const Ref<EndGameManager> ending = RefOf(flow.ending);
  const Ref<AdsManagerBonus> bonus = RefOf(parts.bonus);
  // Fields are written behind a null check on the receiving part, while the references themselves
  // may be empty, so a partly built scene can still be wired.
  if (EndGameManager* e = flow.ending) {
    e->board = board;
    e->alertPanelController = RefOf(flow.alert);
    e->adsManagerBonus = bonus;
    e->fadePanelController = RefOf(flow.fade);
    e->phase = owner;
  }
  if (AlertPanelController* a = flow.alert) {
    a->endGameManager = ending;
    a->board = board;
  }
  if (GoalManager* g = flow.goals) {
    g->board = board;
    g->endGame = ending;
  }
  if (FadePanelController* f = flow.fade) {
    f->board = board;
    f->endGame = ending;
    f->ads = bonus;
    f->phase = owner;
  }
  if (ScoreManager* s = flow.score) s->board = board;
  if (BackToSplash* b = flow.back) b->board = board;
  if (RestartGame* r = flow.restart) r->board = board;
  if (PauseManager* p = parts.pause) {
    p->board = board;
    p->phase = owner;
    p->sound = RefOf(parts.sound);
    p->endGameManager = ending;
  }
  // Shares the phase's ownership handle but points to it as a RewardedLevel, so the bonus depends
  // on that interface and not on LevelPhase.
  if (AdsManagerBonus* b = parts.bonus) b->level = Ref<RewardedLevel>(owner.owner(), &phase);
}

}  // namespace

void WireLevel(const LevelParts& parts) {
  Board& board = parts.board;
  WireBoard(parts);
  // Must exist before WireFlow, which passes its reference to the ending, the fade panel, the
  // pause menu and the bonus.
  LevelPhase& phase = board.object().Add<LevelPhase>();
  phase.board = board.RefTo(&board);
  phase.endGameManager = RefOf(parts.flow.ending);
  phase.alertPanelController = RefOf(parts.flow.alert);
  phase.fadePanelController = RefOf(parts.flow.fade);
  phase.adsManagerBonus = RefOf(parts.bonus);
  WireFlow(parts, phase);

  // Local copies for the lambdas to capture by value. The listeners run long after this call, when
  // parts may no longer exist.
  const Ref<EndGameManager> ending = phase.endGameManager;
  const Ref<AlertPanelController> alert = phase.alertPanelController;
  const Ref<LevelPhase> owner = phase.RefTo(&phase);
  const Ref<GoalManager> goals = RefOf(parts.flow.goals);
  const Ref<ScoreManager> score = RefOf(parts.flow.score);
  const Ref<SoundManager> sound = RefOf(parts.sound);
  const Ref<PauseManager> pause = RefOf(parts.pause);

  BoardEvents& events = board.events;
  // The controller and its panel are checked separately, since the controller can be present while
  // its panel reference is empty.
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
  // A move lowers the counter just in levels of type Moves; under another game type this listener
  // does nothing.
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
  // Assigned rather than subscribed because the board needs an answer back. Without a pause
  // manager the answer is false, so play goes on.
  events.paused = [pause] {
    const PauseManager* p = pause.get();
    return p != nullptr && p->paused;
  };
}

}  // namespace m3
