// What one drawn frame of the game's own screens costs on the software renderer that screenshots
// use, at phone sizes: the title, the level select, and a 9 x 9 level with its background, every
// obstacle kind and bombs, in the middle of a cascade (still, and played on frame by frame).
// Each run also reports the allocations made while drawing: how many a frame, how many bytes,
// and the largest one. With a display (DISPLAY set), the same scenes are drawn in a window with
// the renderer it gets.
#include <benchmark/benchmark.h>

#if MATCH3_HAS_WINDOW

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenes/LevelExtras.h"
#include "app/window/GameOptions.h"
#include "app/window/GameSession.h"
#include "app/window/ScreenshotSteps.h"
#include "harness/Scenario.h"
#include "harness/ScenarioRun.h"
#include "harness/ScenarioScreenshot.h"
#include "platform/sdl/SdlBackend.h"

// Every allocation of the process, C and C++ alike, passes through here, so SDL's own are seen.
namespace {
std::atomic<long> allocations{0};
std::atomic<long> allocatedBytes{0};
std::atomic<long> largestAllocation{0};

void Count(std::size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<long>(bytes), std::memory_order_relaxed);
  long largest = largestAllocation.load(std::memory_order_relaxed);
  while (static_cast<long>(bytes) > largest &&
         !largestAllocation.compare_exchange_weak(largest, static_cast<long>(bytes))) {
  }
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t bytes) {
  Count(bytes);
  return __libc_malloc(bytes);
}
void* calloc(std::size_t count, std::size_t bytes) {
  Count(count * bytes);
  return __libc_calloc(count, bytes);
}
void* realloc(void* p, std::size_t bytes) {
  Count(bytes);
  return __libc_realloc(p, bytes);
}
void free(void* p) { __libc_free(p); }
}

namespace {

const std::string kCascade = std::string(MATCH3_SOURCE_DIR) + "/bench/scenes/cascade.json";

enum class Screen { Title, LevelSelect, Cascade, CascadePlaying };
// Whether a frame may start from the layer kept from the last one; without, each frame is drawn
// whole, as the first frame after the whole screen changed is.
enum class Layer { Kept, None };

// A scene ready to draw, with whatever keeps it alive.
struct Scene {
  m3::GameSession game;
  std::unique_ptr<m3::ScenarioRun> run;
  std::unique_ptr<m3::SdlBackend> pictureBackend;
  m3::SdlBackend* backend = nullptr;
};

bool OpenMenu(Scene& scene, Screen screen, m3::WindowOptions window, std::string& error) {
  m3::GameOptions options;
  options.width = window.width;
  options.height = window.height;
  if (window.offscreen) options.screenshot = "unused.png";
  if (!m3::OpenGameSession(options, scene.game, error)) return false;
  scene.backend = scene.game.backend.get();
  std::vector<m3::ScreenshotStep> steps;
  if (screen == Screen::LevelSelect) {
    for (const char* text : {"tap:MenuGame", "tap:PlayGame"}) {
      m3::ScreenshotStep step;
      if (!m3::ParseScreenshotStep(text, step, error)) return false;
      steps.push_back(step);
    }
  }
  m3::SdlBackend* backend = scene.backend;
  if (!m3::RunScreenshotSteps(
          *scene.game.runtime, steps, [backend] { backend->Step(); }, error)) {
    return false;
  }
  for (int i = 0; i < 30; ++i) backend->Step();
  return true;
}

bool OpenCascade(Scene& scene, m3::WindowOptions window, std::string& error) {
  m3::Scenario scenario = m3::ReadScenarioFile(kCascade);
  m3::StopAfterSnapshot(scenario, "cascading");
  scene.run = std::make_unique<m3::ScenarioRun>(scenario);
  scene.run->Play([](const auto&) {});
  m3::Runtime& runtime = scene.run->session().runtime();
  // Scripted runs leave the background out; the game draws one behind every level.
  m3::BuildRandomBackground(runtime, 4.0f, 4.0f);
  scene.pictureBackend = m3::OpenScenarioPicture(runtime, window, error);
  scene.backend = scene.pictureBackend.get();
  return scene.backend != nullptr;
}

void DrawFrames(benchmark::State& state, Screen screen, bool offscreen, Layer layer = Layer::Kept) {
  m3::WindowOptions window;
  window.width = static_cast<int>(state.range(0));
  window.height = static_cast<int>(state.range(1));
  window.offscreen = offscreen;
  window.audio = false;
  Scene scene;
  std::string error;
  const bool opened = screen == Screen::Title || screen == Screen::LevelSelect
                          ? OpenMenu(scene, screen, window, error)
                          : OpenCascade(scene, window, error);
  if (!opened) {
    state.SkipWithError(error.c_str());
    return;
  }
  scene.backend->KeepLayer(layer == Layer::Kept);
  scene.backend->Draw();  // the first frame makes what later frames reuse
  const long before = allocations.load();
  const long bytesBefore = allocatedBytes.load();
  largestAllocation = 0;
  for (auto _ : state) {
    if (screen == Screen::CascadePlaying) {
      state.PauseTiming();
      const long paused = allocations.load();
      const long pausedBytes = allocatedBytes.load();
      scene.backend->Step();
      // What the step allocates is the game's, not the drawing's.
      allocations = paused;
      allocatedBytes = pausedBytes;
      state.ResumeTiming();
    }
    scene.backend->Draw();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / frames;
  state.counters["KB/frame"] =
      static_cast<double>(allocatedBytes.load() - bytesBefore) / 1024.0 / frames;
  state.counters["largest KB"] = static_cast<double>(largestAllocation.load()) / 1024.0;
}

void PhoneSizes(benchmark::internal::Benchmark* b) {
  b->Args({540, 960})->Args({1080, 1920})->Args({1080, 2400})->Args({1170, 2532});
  b->Unit(benchmark::kMillisecond);
}

void Title(benchmark::State& state) { DrawFrames(state, Screen::Title, true); }
void LevelSelect(benchmark::State& state) { DrawFrames(state, Screen::LevelSelect, true); }
void LevelCascade(benchmark::State& state) { DrawFrames(state, Screen::Cascade, true); }
// Sixty frames of the cascade going on, a step between frames (the steps are not timed).
void LevelCascadePlaying(benchmark::State& state) {
  DrawFrames(state, Screen::CascadePlaying, true);
}
void TitleWhole(benchmark::State& state) { DrawFrames(state, Screen::Title, true, Layer::None); }
void LevelSelectWhole(benchmark::State& state) {
  DrawFrames(state, Screen::LevelSelect, true, Layer::None);
}
void LevelCascadeWhole(benchmark::State& state) {
  DrawFrames(state, Screen::Cascade, true, Layer::None);
}
BENCHMARK(Title)->Apply(PhoneSizes);
BENCHMARK(TitleWhole)->Apply(PhoneSizes);
BENCHMARK(LevelSelectWhole)->Apply(PhoneSizes);
BENCHMARK(LevelCascadeWhole)->Apply(PhoneSizes);
BENCHMARK(LevelSelect)->Apply(PhoneSizes);
BENCHMARK(LevelCascade)->Apply(PhoneSizes);
BENCHMARK(LevelCascadePlaying)->Apply(PhoneSizes)->Iterations(60);

void WindowTitle(benchmark::State& state) { DrawFrames(state, Screen::Title, false); }
void WindowLevelCascade(benchmark::State& state) { DrawFrames(state, Screen::Cascade, false); }

// The window's own renderer, where there is a display to open one on.
const bool kWindowBenchmarks = [] {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  benchmark::RegisterBenchmark("WindowTitle", WindowTitle)->Apply(PhoneSizes);
  benchmark::RegisterBenchmark("WindowLevelCascade", WindowLevelCascade)->Apply(PhoneSizes);
  return true;
}();

}  // namespace

#endif
