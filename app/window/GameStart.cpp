/*
 * Makes a runtime from the options and the caller's setup, then in a separate call registers the
 * scenes and starts the first. The split lets the caller open a backend on the runtime in between.
 */
#include "app/window/GameStart.h"

#include <random>
#include <utility>

#include "app/scenes/GameScenes.h"
#include "app/window/PauseWhenAway.h"

namespace m3 {

std::unique_ptr<Runtime> MakeGameRuntime(const GameOptions& options,
                                         const GameRuntimeSetup& setup) {
  Runtime::Services services;
  // The option wins over the setup, and a random seed comes last. Testing for presence lets a seed
  // of 0 count.
  const std::uint64_t seed = options.seed ? *options.seed
                             : setup.seed ? *setup.seed
                                          : std::random_device{}();
  services.random = std::make_unique<SeededRandom>(seed);
  services.dataDirectory =
      options.dataDir.empty() ? setup.dataDirectory : std::filesystem::path(options.dataDir);
  services.preferencesInDataDirectory = setup.preferencesInDataDirectory;
  auto runtime = std::make_unique<Runtime>(std::move(services));
  PrepareGameRuntime(*runtime, options);
  return runtime;
}

void StartGame(Runtime& runtime, const GameOptions& options, bool inMemory) {
  PauseLevelsWhenAway(runtime);
  GameSceneOptions scenes;
  // Only whether a level was asked for; PrepareGameRuntime has already stored its number in the
  // preferences.
  scenes.openLevel = options.level.has_value();
  scenes.inMemory = inMemory;
  runtime.StartFirstScene(RegisterGameScenes(runtime, scenes));
}

}  // namespace m3
