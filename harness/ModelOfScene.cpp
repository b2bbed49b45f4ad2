/*
 * Turns a level scene in mid-play into a PlayModel that can go on from the same frame.
 * ModelOfScene first refuses scenes whose running routines it cannot account for. It then adds the
 * pieces, and the ids they get back stand in for the scene's pointers in the later steps: swipe
 * partners, grid cells, the current piece and the listed matches. Settings are a blend, live
 * values from the board and hint manager where those hold them and authored values for the rest.
 */
#include "harness/ModelOfScene.h"

#include <map>

#include "audio/SoundManager.h"
#include "audio/SoundSetting.h"
#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "board/SceneModel.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "harness/LevelSession.h"
#include "platform/Runtime.h"

namespace m3 {

namespace {

PlaySettings SettingsOf(Runtime& runtime, const Board& board, const HintManager* hints,
                        const LevelAuthoring& authored) {
  PlaySettings settings;
  settings.frameTime = runtime.frameTime();
  settings.refillDelay = board.refillDelay;
  settings.offSet = board.offSet;
  // The live hint manager's delay wins; the authored one serves only a scene without a manager.
  settings.hintDelay = hints != nullptr ? hints->hintDelay : authored.hintDelay;
  settings.swipeResist = authored.swipeResist;
  settings.basePieceValue = board.basePieceValue;
  const SoundManager* sound = runtime.Find<SoundManager>();
  // Without a sound manager, or with sound switched off in the preferences, the count keeps the
  // default PlaySettings gives it.
  if (sound != nullptr && SoundIsOn(runtime.preferences())) {
    settings.clearingSounds = static_cast<int>(sound->destroyNoise.size());
  }
  settings.slimeTag = board.slimePiecePrefab.tag;
  const auto hp = authored.hitPoints.find(TileKind::Slime);
  // A kind with no authored hit points counts as 1, the same fallback ModelAuthoring uses.
  settings.slimeHitPoints = hp != authored.hitPoints.end() ? hp->second : 1;
  return settings;
}

}  // namespace

PlaySettings SceneSettings(LevelSession& session, const LevelAuthoring& authored) {
  const Board* board = session.board();
  if (board == nullptr) return {};
  return SettingsOf(session.runtime(), *board, session.runtime().Find<HintManager>(), authored);
}

PlayModel::Authored ModelAuthoring(const LevelAuthoring& authored) {
  PlayModel::Authored out;
  // The order here fixes the index in both output arrays: 0 Breakable, 1 Lock, 2 Concrete, 3
  // Slime.
  const TileKind kinds[] = {TileKind::Breakable, TileKind::Lock, TileKind::Concrete,
                            TileKind::Slime};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto tag = authored.tags.find(kinds[i]);
    // A kind without an authored tag goes by its kind name.
    out.tags[i] = Tag(tag != authored.tags.end() ? tag->second : TileKindName(kinds[i]));
    const auto hp = authored.hitPoints.find(kinds[i]);
    out.hitPoints[i] = hp != authored.hitPoints.end() ? hp->second : 1;
  }
  out.checkPossibleMoves = authored.checkPossibleMoves;
  return out;
}

ModelOfSceneResult ModelOfScene(LevelSession& session, const LevelAuthoring& authored,
                                std::optional<std::int64_t> introHandOver, bool justHandedBack) {
  ModelOfSceneResult result;
  Runtime& runtime = session.runtime();
  Board* board = session.board();
  if (board == nullptr) {
    result.error = "no board";
    return result;
  }
  // The intro accounts for one routine and a fresh hand-back for two, so the count must be exactly
  // 0, 1, 2 or 3 as the caller's arguments say. With any other number some routine would be left
  // out of the model, so no model is made.
  const std::size_t expected = (introHandOver ? 1 : 0) + (justHandedBack ? 2 : 0);
  if (runtime.RoutineCount() != expected) {
    result.error = "routines under way: " + std::to_string(runtime.RoutineCount());
    return result;
  }
  HintManager* hints = runtime.Find<HintManager>();
  PlayModel model(board->width, board->height, SettingsOf(runtime, *board, hints, authored));
  model.SetFrame(runtime.frame());

  // The pieces in creation order, the order the scene steps them in.
  std::map<const Dot*, int> ids;
  for (const auto& object : runtime.objects()) {
    // Objects about to be destroyed get no id, so whatever still points at them becomes -1 through
    // idOf.
    if (object->destroyPending()) continue;
    const Dot* dot = object->Get<Dot>();
    if (dot == nullptr) continue;
    const int id = model.AddPiece(dot->column, dot->row, object->tag(), BombFlags(*dot),
                                  object->position(), false);
    model.SetMarks(id, dot->isMatched, object->started());
    ids[dot] = id;
  }
  // Gives -1 for a null pointer as well as for a piece that was not copied.
  auto idOf = [&ids](const Dot* dot) {
    const auto found = ids.find(dot);
    return found != ids.end() ? found->second : -1;
  };
  // A second pass, because a swipe partner may have been created after the piece that names it,
  // and its id is known only once all pieces are added.
  for (const auto& [dot, id] : ids) {
    model.SetSwipe(id, dot->SwipeAngle, dot->previousColumn, dot->previousRow, idOf(dot->other()));
  }
  for (int c = 0; c < board->width; ++c) {
    for (int r = 0; r < board->height; ++r) {
      if (board->blankSpaces(c, r)) model.SetHole(c, r);
    }
  }
  // The grid: which piece each cell names.
  model.SetGrid([&](int c, int r) { return idOf(board->PieceAt(c, r)); });
  auto tiles = [&](const Grid<TileRef>& grid, ObstacleKind kind) {
    for (int c = 0; c < board->width; ++c) {
      for (int r = 0; r < board->height; ++r) {
        if (const BackgroundTile* tile = grid(c, r).get()) {
          model.AddTile(kind, c, r, tile->hitPoints, tile->object().tag());
        }
      }
    }
  };
  tiles(board->breakableTiles, ObstacleKind::Breakable);
  tiles(board->lockTiles, ObstacleKind::Lock);
  tiles(board->concreteTiles, ObstacleKind::Concrete);
  tiles(board->slimeTiles, ObstacleKind::Slime);

  std::vector<Tag> dealt;
  for (const Template& from : board->dots) dealt.push_back(from.tag);
  model.SetColours(std::move(dealt));
  model.SetTurn(board->currentState, board->streakValue, board->makeSlime);
  // An id of -1 can mean no current piece or one being destroyed, so hasCurrentDot() is handed
  // over separately.
  model.SetCurrent(idOf(board->currentDot.get()), idOf(board->currentPartner()),
                   board->hasCurrentDot());
  if (const FindMatches* finder = board->findMatches.get()) {
    std::vector<int> listed;
    // Entries whose piece was not copied stay in the list as -1, so its length and order match the
    // finder's.
    for (const Ref<Dot>& entry : finder->currentMatches) listed.push_back(idOf(entry.get()));
    model.SetMatches(std::move(listed));
  }
  if (hints != nullptr) {
    model.SetHint(hints->hintDelaySeconds, static_cast<bool>(hints->currentHint),
                  hints->checkPossibleMoves);
  }
  if (const EndGameManager* ending = runtime.Find<EndGameManager>()) {
    model.SetCounter(ending->requirements.gameType, ending->currentCounterValue,
                     ending->timerSeconds);
    model.SetEnding(ending->pauseOrMove, ending->winOrLose);
  }
  if (const GoalManager* goals = runtime.Find<GoalManager>()) {
    model.SetGoals(std::vector<BlankGoal>(goals->levelGoals.begin(), goals->levelGoals.end()));
  }
  if (const ScoreManager* score = runtime.Find<ScoreManager>()) {
    model.SetScore(score->score, score->numberStars, board->scoreGoals);
  }
  if (introHandOver) model.SetIntroHandOver(*introHandOver);
  if (justHandedBack) model.AddScanDue();
  result.model = std::move(model);
  return result;
}

}  // namespace m3
