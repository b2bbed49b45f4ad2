// The game in a browser page. The page (platform/web/page) mounts its lasting storage, then
// starts this program with the page's options; the program builds the runtime and hands its loop
// to the browser. A few functions are left for the page: the back gesture, and for tests a
// snapshot of the game and where things are on the screen.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/scenes/GameAssets.h"
#include "app/scenes/RefitCameras.h"
#include "app/window/GameOptions.h"
#include "app/window/GameStart.h"
#include "board/Board.h"
#include "harness/FlowSnapshot.h"
#include "harness/MenuSnapshot.h"
#include "harness/Snapshot.h"
#include "menus/PauseManager.h"
#include "platform/web/WebBackend.h"

namespace m3 {
namespace {

// The data directory sits in the folder the page keeps in the browser's storage, so the save file
// beside it is kept too.
constexpr const char* kDataDirectory = "/persist/match3";

struct WebGame {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<WebBackend> backend;
};

WebGame game;

// "--world FILE" picks the levels (the page's test world); everything else is the window's
// options.
bool ReadArguments(int argc, char** argv, GameOptions& options, std::string& error) {
  // The shipped levels are built into the program.
  setenv("MATCH3_CONTENT_DIR", "/content", 1);
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--world" && i + 1 < argc) {
      const std::string dir = std::filesystem::path(argv[++i]).parent_path().string();
      setenv("MATCH3_CONTENT_DIR", dir.c_str(), 1);
      continue;
    }
    rest.push_back(arg);
  }
  return ParseGameOptions(rest, options, error);
}

}  // namespace
}  // namespace m3

using namespace m3;

extern "C" {

// The back gesture: in a level it opens the pause screen (true); elsewhere the page may go back.
// The page calls in from outside whatever scene is up, so it looks the scene's parts up.
EMSCRIPTEN_KEEPALIVE int m3_back() {
  if (!game.runtime) return 0;
  PauseManager* pause = game.runtime->Find<PauseManager>();
  if (pause == nullptr) return 0;
  game.runtime->QueueAction([] {
    PauseManager* p = game.runtime->Find<PauseManager>();
    if (p != nullptr && !p->paused) p->PauseGame();
  });
  return 1;
}

// The fields `match3 scenario` prints in a snapshot, as JSON text (read from the scene, as the
// scenario runner reads it).
EMSCRIPTEN_KEEPALIVE const char* m3_snapshot() {
  if (!game.runtime) return "{}";
  Runtime& rt = *game.runtime;
  nlohmann::ordered_json out;
  out["frame"] = rt.frame();
  out["time"] = rt.time();
  if (Board* board = rt.Find<Board>()) AddBoardFields(out, rt, *board);
  AddFlowFields(out, rt);
  AddLevelFlowFields(out, rt);
  AddMenuFields(out, rt);
  out["draws"] = rt.random().drawCount();
  static std::string text;
  text = out.dump();
  return text.c_str();
}

// Where to touch, in CSS pixels of the canvas: "cell X Y" (a board cell, through the main
// camera) or "button HANDLER [ARG]" (a shown button, as scenarios name them). {} when it is not
// on the screen.
EMSCRIPTEN_KEEPALIVE const char* m3_locate(const char* what) {
  static std::string text;
  text = "{}";
  if (!game.backend) return text.c_str();
  const std::string query = what;
  std::optional<Vec2> at;
  int x = 0;
  int y = 0;
  if (std::sscanf(query.c_str(), "cell %d %d", &x, &y) == 2) {
    at = game.backend->CssOfWorld({static_cast<float>(x), static_cast<float>(y)});
  } else if (query.rfind("button ", 0) == 0) {
    std::istringstream words(query.substr(7));
    std::string handler;
    words >> handler;
    std::optional<int> arg;
    if (int n = 0; words >> n) arg = n;
    at = game.backend->CssOfElement([&](const Object& o) {
      const auto* button = o.Get<Button>();
      return button != nullptr && button->handler == handler && (!arg || button->arg == arg);
    });
  }
  if (at) text = nlohmann::json{{"x", at->x}, {"y", at->y}}.dump();
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  GameOptions options;
  std::string error;
  if (!ReadArguments(argc, argv, options, error)) {
    std::cerr << "match3: " << error << '\n';
    return 2;
  }
  GameRuntimeSetup setup;
  setup.dataDirectory = kDataDirectory;
  game.runtime = MakeGameRuntime(options, setup);
  game.backend = WebBackend::Open(*game.runtime, GameAssets(), error);
  if (!game.backend) {
    std::cerr << "match3: " << error << '\n';
    return 1;
  }
  Runtime* runtime = game.runtime.get();
  game.backend->OnResize([runtime](ScreenSize) { RefitCameras(*runtime); });
  StartGame(*runtime, options);
  game.backend->Run();
  return 0;
}
