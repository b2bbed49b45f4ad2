// Opening the menu scene: the title screen with all 171 level buttons, and a return to it from a
// level, which rebuilds it.
#include <benchmark/benchmark.h>

#include "app/scenes/MenuScene.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {
namespace {

// Each call gives a runtime of its own, with progress held in memory, so one benchmark's play does
// not reach the next. The scene "Empty" builds nothing and gives BM_ReturnToMenu somewhere to go.
std::unique_ptr<Runtime> MenuRuntime() {
  auto runtime = MakeHeadlessRuntime();
  MenuSceneConfig config;
  config.progressInMemory = true;
  config.gameServices = std::make_shared<LocalGameServicesClient>();
  RegisterMenuScene(*runtime, config);
  runtime->RegisterScene("Empty", [](Runtime&) {});
  return runtime;
}

void BM_OpenMenu(benchmark::State& state) {
  for (auto _ : state) {
    // The runtime is made and destroyed inside the loop, so its setup and teardown count in the
    // figure along with the menu.
    auto runtime = MenuRuntime();
    runtime->StartFirstScene("Splash");
    benchmark::DoNotOptimize(runtime->objects().size());
  }
}
BENCHMARK(BM_OpenMenu)->Unit(benchmark::kMillisecond);

void BM_ReturnToMenu(benchmark::State& state) {
  auto runtime = MenuRuntime();
  runtime->StartFirstScene("Splash");
  for (auto _ : state) {
    runtime->LoadScene("Empty");
    // Each load gets its own step, so one iteration covers two scene changes and two frames.
    runtime->Step();
    runtime->LoadScene("Splash");
    runtime->Step();
  }
}
BENCHMARK(BM_ReturnToMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  auto runtime = MenuRuntime();
  runtime->StartFirstScene("Splash");
  for (auto _ : state) runtime->Step();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
