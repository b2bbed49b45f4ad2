/*
 * Writes the level scene's state into a JSON object the caller passes in, one function for the
 * board and one for score, ending, panels and goals. Both look up managers through the runtime and
 * leave out the fields of one that is not found. Cells are written as [column, row].
 */
#include "harness/Snapshot.h"

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/BoardText.h"
#include "board/Dot.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"

namespace m3 {

namespace {

using json = nlohmann::ordered_json;

// The cell the piece itself claims, which can differ from the grid slot that holds it; Cells
// reports the slot.
json CellOf(const Dot& piece) { return json::array({int{piece.column}, int{piece.row}}); }

// Lists the slots whose piece passes `wanted`, column by column and each from row 0. Empty slots
// are skipped before the call, so `wanted` can take its piece by reference.
json Cells(const Board& board, auto&& wanted) {
  json cells = json::array();
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < board.height; ++row) {
      const Dot* piece = board.PieceAt(column, row);
      if (piece != nullptr && wanted(*piece, column, row)) {
        cells.push_back(json::array({column, row}));
      }
    }
  }
  return cells;
}

json Obstacles(const Board& board) {
  json list = json::array();
  // The list is grouped by kind in this order, so a cell with two obstacles appears twice, once
  // under each kind.
  const std::pair<TileKind, const Grid<TileRef>*> grids[] = {
      {TileKind::Breakable, &board.breakableTiles},
      {TileKind::Lock, &board.lockTiles},
      {TileKind::Concrete, &board.concreteTiles},
      {TileKind::Slime, &board.slimeTiles}};
  for (const auto& [kind, grid] : grids) {
    for (int column = 0; column < board.width; ++column) {
      for (int row = 0; row < board.height; ++row) {
        const BackgroundTile* tile = (*grid)(column, row).get();
        if (tile == nullptr) continue;
        list.push_back({{"kind", TileKindName(kind)},
                        {"cell", json::array({column, row})},
                        {"hp", tile->hitPoints},
                        {"alpha", tile->alpha()}});
      }
    }
  }
  return list;
}

// A panel reference that yields no object counts as not shown.
bool Shown(const ObjectRef& panel) {
  const Object* o = panel.get();
  return o != nullptr && o->activeInHierarchy();
}

}  // namespace

void AddBoardFields(json& out, Runtime& runtime, const Board& board) {
  out["currentState"] = GameStateName(board.currentState);
  out["board"] = BoardRows(board);
  out["isMatched"] = Cells(board, [](const Dot& d, int, int) { return d.isMatched; });
  json listed = json::array();
  if (const FindMatches* finder = board.findMatches.get()) {
    for (const Ref<Dot>& entry : finder->currentMatches) {
      // Entries whose piece is gone are left out, so this list can be shorter than the finder's
      // own.
      if (const Dot* d = entry.get()) listed.push_back(CellOf(*d));
    }
  }
  out["currentMatches"] = listed;
  out["streakValue"] = board.streakValue;
  out["makeSlime"] = board.makeSlime;
  // Three cases are told apart: null when no piece is current, its cell while it exists, and
  // "destroyed" when the board still counts one as current but the reference yields nothing.
  if (!board.hasCurrentDot()) {
    out["currentDot"] = nullptr;
  } else if (const Dot* current = board.currentDot.get()) {
    out["currentDot"] = CellOf(*current);
  } else {
    out["currentDot"] = "destroyed";
  }
  // Compared exactly, with no tolerance: a piece at 2.99 on its way to column 3 is still moving,
  // and it leaves the list only when its position equals its slot.
  out["moving"] = Cells(board, [](const Dot& d, int column, int row) {
    const Vec2 at = d.object().position();
    return at.x != static_cast<float>(column) || at.y != static_cast<float>(row);
  });
  out["obstacles"] = Obstacles(board);
  // Without a hint manager these fields are missing altogether; a null "hint" means that the
  // manager is there but shows none.
  if (const HintManager* hints = runtime.Find<HintManager>()) {
    const Object* shown = hints->currentHint.get();
    out["hint"] =
        shown != nullptr ? json::array({shown->position().x, shown->position().y}) : json(nullptr);
    out["checkPossibleMoves"] = hints->checkPossibleMoves;
    out["hintDelaySeconds"] = hints->hintDelaySeconds;
  }
}

void AddFlowFields(json& out, Runtime& runtime) {
  if (const ScoreManager* score = runtime.Find<ScoreManager>()) out["score"] = score->score;
  // Filled by up to three managers, so it is written out only after the last of them, as {} if
  // none was found.
  json panels = json::object();
  if (const EndGameManager* ending = runtime.Find<EndGameManager>()) {
    out["counter"] = ending->currentCounterValue;
    out["pauseOrMove"] = ending->pauseOrMove;
    out["winOrLose"] = ending->winOrLose;
    panels["win"] = Shown(ending->youWinPanel);
    panels["lose"] = Shown(ending->tryAgainPanel);
  }
  if (const AlertPanelController* alert = runtime.Find<AlertPanelController>()) {
    panels["alert"] = Shown(alert->alertPanel);
  }
  if (const PauseManager* pause = runtime.Find<PauseManager>()) {
    out["paused"] = pause->paused;
    panels["pause"] = pause->panelShown();
  }
  out["panels"] = panels;
  if (const GoalManager* goals = runtime.Find<GoalManager>()) {
    // One [collected, needed] pair for each goal, in the order of the level's goals.
    json list = json::array();
    for (const BlankGoal& goal : goals->levelGoals) {
      list.push_back(json::array({goal.numberCollected, goal.numberNeeded}));
    }
    out["goals"] = list;
  }
}

}  // namespace m3
