#pragma once

#include <memory>
#include <vector>

#include "board/BoardEvents.h"
#include "board/BoardPreset.h"
#include "board/GameState.h"
#include "board/Grid.h"
#include "board/Level.h"
#include "board/PieceSlot.h"
#include "board/SceneModel.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"

namespace m3 {

class BackgroundTile;
struct ClearedPiece;
class Dot;
class FindMatches;
class HintManager;

using PieceRef = Ref<Dot>;
using TileRef = Ref<BackgroundTile>;

// The level scene's central component: the grids of pieces, holes and obstacles, the board state
// and the score factors. It builds the starting board and runs every turn's clearing, collapse,
// refill, shuffle and hand-back.
class Board : public Component {
 public:
  // --- authored
  std::shared_ptr<World> world;
  int level = 0;
  GameState currentState = GameState::move;
  int width = 0;
  int height = 0;
  int offSet = 5;
  Template tilePrefab;
  Template breakableTilePrefab;
  Template lockTilePrefab;
  Template concreteTilePrefab;
  Template slimePiecePrefab;
  std::vector<Template> dots;
  Template destroyEffect;
  std::vector<TileType> boardLayout;

  // --- grids
  Grid<bool> blankSpaces;
  Grid<TileRef> breakableTiles;
  Grid<TileRef> lockTiles;
  Grid<TileRef> concreteTiles;
  Grid<TileRef> slimeTiles;
  Grid<PieceSlot> allDots;

  MatchType matchType;
  PieceRef currentDot;
  Ref<FindMatches> findMatches;
  int basePieceValue = 20;
  int streakValue = 1;
  Ref<HintManager> hintManager;
  float refillDelay = 0.2f;
  std::vector<int> scoreGoals;
  bool makeSlime = true;

  // What the board's rules set off in the rest of the level.
  BoardEvents events;

  // A board given cell by cell (scenarios, tests): replaces the layout and the dealing.
  std::shared_ptr<const BoardPreset> preset;

  // --- steps
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- setup
  void SetUp();
  void GenerateBlankSpaces();
  void GenerateBreakableTiles();
  void GenerateLockTiles();
  void GenerateConcreteTiles();
  void GenerateSlimeTiles();
  bool MatchesAt(int column, int row, const Object* piece) const;
  // The same test for a piece of colour `tag` that does not exist yet.
  bool MatchesTagAt(int column, int row, Tag tag) const;
  // The level record being played, or nullptr when the authored values stand in for it.
  [[nodiscard]] Level* levelRecord() const;

  // --- clearing
  void DestroyMatches();
  void BombRow(int row);
  void BombColumn(int column);

  // --- collapse and refill
  Routine DecreaseRowCo2();
  Routine FillBoardCo();
  void RefillBoard();
  bool MatchesOnBoard();
  void CheckToMakeSlime();
  void MakeNewSlime();
  Vec2 CheckForAdjacent(int column, int row) const;
  [[nodiscard]] bool IsFillable(int column, int row) const;

  // --- deadlock and shuffle
  void SwitchPieces(int column, int row, Vec2 direction);
  bool CheckForMatches() const;
  bool SwitchAndCheck(int column, int row, Vec2 direction);
  bool IsDeadlocked();
  // The same answer by literal trial swaps, one full-board line test each (tests, benchmarks).
  bool IsDeadlockedByTrialSwaps();
  // A deadlock test and how it was made: by the move search, which only reads the board, or (on
  // a board too varied for it) by trial swaps, which swap pieces to and fro.
  struct DeadlockTest {
    bool deadlocked = false;
    bool bySearch = false;
  };
  DeadlockTest TestDeadlock();
  void CheckPossibleMoves();
  // The test the last CheckPossibleMoves made; it still holds while it writes its log line.
  [[nodiscard]] DeadlockTest lastDeadlockTest() const { return lastDeadlockTest_; }
  void PossibleMovesOverTheLimit();
  Routine ShuffleBoard();
  // The end-of-turn reports: the low-counter warning and the end of the game.
  void CheckAlertPanelActivate() { events.refillsDone(); }
  void CheckPauseOrMove() { events.turnSettled(); }

  // --- the swap pair
  // Sets the swiped piece and remembers its partner, so the partner stays known after the
  // swiped piece itself has been cleared in the same move.
  void SetCurrentDot(Dot* dot);
  void ClearCurrentDot();
  // True while a current piece has been set this move, even if it has since been cleared.
  [[nodiscard]] bool hasCurrentDot() const { return currentDotSet_; }
  [[nodiscard]] Dot* currentPartner() const { return currentPartner_.get(); }

  // The piece on a cell, or nullptr.
  [[nodiscard]] Dot* PieceAt(int column, int row) const { return allDots(column, row).get(); }
  // True while a turn is still under way: a collapse, an end-of-turn routine or a shuffle that
  // has not finished. Whoever else would hand the board to the player (the level intro) waits.
  [[nodiscard]] bool IsSettling() const {
    return !runningFillIds_.empty() || pendingShuffles_ > 0 || pendingCollapses_ > 0;
  }
  // How many end-of-turn routines and shuffles are running (for tests and the soak).
  [[nodiscard]] int runningFills() const { return static_cast<int>(runningFillIds_.size()); }
  [[nodiscard]] int pendingShuffles() const { return pendingShuffles_; }

 private:
  void ChooseLevel();
  void CreateGrids();
  void GenerateTiles(TileKind kind, const Template& prefab, Grid<TileRef>& grid);
  void ApplyPresetLayout();
  void PlaceTile(int column, int row, const Template& prefab, Grid<TileRef>& grid,
                 std::optional<int> hitPoints);
  void SetUpCell(int column, int row);
  Object& CreatePiece(const Template& from, int column, int row, Vec2 at, Object* parent);
  const Template* TemplateForTag(const std::string& tag) const;
  int DrawTemplate(int column, int row, const char* site);

  void CheckToMakeBombs();
  MatchType& ColumnOrRow();
  Dot* ChooseBombPiece(bool needsLiveCurrent) const;
  void DestroyMatchesAt(const ClearedPiece& cleared);
  void HitTile(Grid<TileRef>& grid, int column, int row);

  void StartShuffle();
  // A collapse or an end-of-turn routine that has a matches test still ahead.
  [[nodiscard]] bool TurnUnderWay() const {
    return !runningFillIds_.empty() || pendingCollapses_ > 0;
  }
  bool CascadeIfMatched();
  void EndFill(int fill);
  [[nodiscard]] bool MayHandBack(int fill) const;
  void HandBack();
  void ReleaseAfterShuffles();

  static constexpr int kMostPendingShuffles = 2;

  PieceRef currentPartner_;
  bool currentDotSet_ = false;
  int fillsStarted_ = 0;
  std::vector<int> runningFillIds_;  // end-of-turn routines that have not reached their hand-back
  int pendingShuffles_ = 0;
  DeadlockTest lastDeadlockTest_;
  std::uint64_t deals_ = 0;   // shuffles dealt so far (each marks the pieces of its deck)
  int pendingCollapses_ = 0;  // collapses whose end-of-turn routine has not begun
  bool handBackWithheld_ = false;
  SceneModel drawnOn_;  // the pieces a refill's draw last looked at, kept for its storage
  std::vector<std::uint32_t> drawColours_;  // the colours a draw picks from, the same
  // The board as a clearing, a collapse, a refill or a deal last read it, kept for its storage.
  // Each reads it whole and is done with it before anything else can read it again.
  SceneModel turnScene_;
  SceneModel& ReadTurnScene() {
    turnScene_.Read(*this);
    return turnScene_;
  }
};

}  // namespace m3
