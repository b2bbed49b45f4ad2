/*
 * Builds the playable level scene and loads the world file its levels come from. Registration
 * stores a builder holding its own copy of the config, so repeated loads start from the same
 * values while sharing the world, preset and advert service it points to. The builder makes the
 * board first, because the camera, the background and the flow objects depend on it, then the
 * helpers and the menus, and wires the parts together as its last step. The loader answers a
 * failed or oversized file with a log warning and an empty world, never a null one.
 */
#include "app/scenes/LevelScene.h"

#include <cstdlib>

#include "app/scenes/LevelExtras.h"
#include "app/scenes/LevelFlowObjects.h"
#include "app/scenes/LevelSizeLimit.h"
#include "app/scenes/LevelWiring.h"
#include "audio/SoundManager.h"
#include "board/Board.h"
#include "board/FindMatches.h"
#include "board/HintManager.h"
#include "board/WorldLoader.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "screen/CameraScalar.h"
#include "services/AdsManagerBonus.h"
#include "services/LocalAdvertService.h"

#ifndef MATCH3_CONTENT_DIR
// A relative fallback, so it resolves against the directory the program is started from.
#define MATCH3_CONTENT_DIR "content"
#endif

namespace m3 {

namespace {

CameraScalar& AddCamera(Runtime& runtime, const Board& board) {
  Object& camera = runtime.CreateEmpty("Main Camera");
  auto& lens = camera.Add<Camera>();
  // Cell centres run from 0 to width - 1, so the middle of a 7 by 7 board is (3, 3).
  camera.SetPosition(
      {static_cast<float>(board.width - 1) * 0.5f, static_cast<float>(board.height - 1) * 0.5f});
  // Half the board's height plus one: seven rows give 4.5.
  lens.orthographicSize = static_cast<float>(board.height) * 0.5f + 1.0f;
  // Cells are centred on whole coordinates and reach half a unit to each side, so a board seven
  // wide is clipped from -0.5 to 6.5.
  lens.clipArea = Camera::Area{
      {-0.5f, -0.5f},
      {static_cast<float>(board.width) - 0.5f, static_cast<float>(board.height) - 0.5f}};
  // Refitted to the board and the screen when the scene starts. The halves of the board are
  // counted in whole cells, so a padding under half a cell would cut off an odd-sized board's
  // edges; one cell keeps half a cell of margin. The board sits a cell low, leaving the top of a
  // phone for the goals and the score.
  auto& fit = camera.Add<CameraScalar>();
  fit.cameraOffset = -10.0f;
  fit.padding = 1.0f;
  fit.yOffset = 1.0f;
  return fit;
}

Template BoardTemplate(const LevelSceneConfig& config) {
  // The config is captured by copy because the setup runs after this function has returned.
  return {"Board", Tag("Board"), [config](Object& o) {
            const LevelAuthoring& a = config.authored;
            auto& board = o.Add<Board>();
            board.world = config.world;
            board.level = a.level;
            board.width = a.width;
            board.height = a.height;
            board.offSet = a.offSet;
            board.refillDelay = a.refillDelay;
            board.basePieceValue = a.basePieceValue;
            board.scoreGoals = a.scoreGoals;
            // One template per colour, in authored order, so a position in dots matches the
            // position in colours.
            for (const std::string& colour : a.colours) {
              board.dots.push_back(PieceTemplate(colour, a.swipeResist));
            }
            board.tilePrefab = BackgroundTileTemplate();
            board.breakableTilePrefab = ObstacleTemplate(TileKind::Breakable, a);
            board.lockTilePrefab = ObstacleTemplate(TileKind::Lock, a);
            board.concreteTilePrefab = ObstacleTemplate(TileKind::Concrete, a);
            board.slimePiecePrefab = ObstacleTemplate(TileKind::Slime, a);
            board.destroyEffect = DestroyEffectTemplate();
            board.preset = config.preset;
          }};
}

void BuildLevelScene(Runtime& runtime, const LevelSceneConfig& config) {
  // Tested first because calling an empty std::function throws.
  if (config.beforeBuild) config.beforeBuild(runtime);
  Object& boardObject = runtime.Create(BoardTemplate(config), {});
  Board& board = *boardObject.Get<Board>();
  // Must precede the camera and the background, which both read the board's size: a 5 by 4 preset
  // centres them at (2, 1.5).
  if (config.preset) {
    // A given board decides the size even when the chosen level says otherwise.
    board.width = config.preset->cells.width();
    board.height = config.preset->cells.height();
  }
  CameraScalar& cameraFit = AddCamera(runtime, board);
  if (config.randomBackground) {
    BuildRandomBackground(runtime, static_cast<float>(board.width - 1) * 0.5f,
                          static_cast<float>(board.height - 1) * 0.5f);
  }
  auto& finder = runtime.CreateEmpty("FindMatches").Add<FindMatches>();
  auto& hints = runtime.CreateEmpty("HintManager").Add<HintManager>();
  hints.hintDelay = config.authored.hintDelay;
  hints.checkPossibleMoves = config.authored.checkPossibleMoves;
  hints.hintParticle = HintTemplate();
  // Null when sound is turned off; the wiring turns that into an empty reference and the clearing
  // sound is skipped.
  SoundManager* sound = config.soundManager ? &BuildSoundManager(runtime) : nullptr;
  // The bonus comes before the flow objects, which take it, while its button is connected after
  // them because that needs their ending part.
  AdsManagerBonus& bonus = BuildAdsManagerBonus(runtime, config.adverts, config.advertSettings);
  const LevelFlowParts flow = CreateLevelFlowObjects(runtime, board, bonus);
  ConnectAdvertButton(runtime, bonus, flow.ending);
  AddInterfaceScalers(flow);
  // Last, so the pause button and panel are drawn over the level's own interface.
  PauseManager& pause = BuildPauseManager(runtime);
  // The Camera can be looked up through the fit's object because AddCamera puts both components on
  // the same one.
  WireLevel({.board = board,
             .finder = &finder,
             .hints = &hints,
             .camera = cameraFit.object().Get<Camera>(),
             .cameraFit = &cameraFit,
             .sound = sound,
             .pause = &pause,
             .bonus = &bonus,
             .flow = flow});
}

}  // namespace

void RegisterLevelScene(Runtime& runtime, LevelSceneConfig config) {
  // Has to happen before the capture below: the lambda keeps a copy of the config, so a service
  // set later would not reach the builds.
  if (!config.adverts) config.adverts = MakeLocalAdvertService(runtime);
  runtime.RegisterScene(kLevelSceneName, [config](Runtime& rt) { BuildLevelScene(rt, config); });
}

std::filesystem::path StarterWorldPath() {
  // The environment variable wins over the built-in directory, but one that is set and empty
  // counts as unset. A value of "data" gives data/world.json.
  if (const char* dir = std::getenv("MATCH3_CONTENT_DIR"); dir != nullptr && *dir != '\0') {
    return std::filesystem::path(dir) / "world.json";
  }
  return std::filesystem::path(MATCH3_CONTENT_DIR) / "world.json";
}

std::shared_ptr<World> LoadStarterWorld(Log& log, const LevelAuthoring& authored) {
  WorldLoad load = LoadWorldFile(StarterWorldPath(), PieceMakerFor(authored));
  if (!load.world) {
    log.Warning("Levels not loaded: " + load.error);
    return std::make_shared<World>();
  }
  // One oversized level rejects the whole world. The check runs before the world is handed out, so
  // no board is created from those sizes.
  if (std::string error = OversizedLevel(*load.world, StarterWorldPath().string());
      !error.empty()) {
    log.Warning("Levels not loaded: " + error);
    return std::make_shared<World>();
  }
  // Reached when the world is accepted: these warnings do not stop it from being used.
  for (const std::string& warning : load.warnings) log.Warning(warning);
  return load.world;
}

}  // namespace m3
