// How much one frame of the runtime costs with a board's worth of objects and routines.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"

namespace {

// A small per-object load: one virtual Update a frame and one routine that never ends, only waits
// 0.1 seconds again and again.
struct Ticker : m3::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
  m3::Routine Forever() {
    for (;;) co_await m3::WaitSeconds(0.1f);
  }
};

void FrameWithBoardOfObjects(benchmark::State& state) {
  auto runtime = m3::MakeHeadlessRuntime();
  runtime->RegisterScene("S", [&](m3::Runtime& rt) {
    for (int i = 0; i < state.range(0); ++i) {
      // The argument is the number of objects, each with its own routine: 81 is a full 9 x 9
      // board, 400 about five times that.
      auto& t = rt.CreateEmpty("piece").Add<Ticker>();
      t.StartRoutine(t.Forever());
    }
  });
  runtime->StartFirstScene("S");
  for (auto _ : state) runtime->Step();
}
BENCHMARK(FrameWithBoardOfObjects)->Arg(81)->Arg(400);

void WeakReferenceResolve(benchmark::State& state) {
  auto runtime = m3::MakeHeadlessRuntime();
  runtime->RegisterScene("S", [](m3::Runtime&) {});
  runtime->StartFirstScene("S");
  // Nothing destroys the piece and no frame runs in the loop, so this times only resolving a live
  // reference.
  m3::ObjectRef ref = runtime->CreateEmpty("piece").ref();
  for (auto _ : state) benchmark::DoNotOptimize(ref.get());
}
BENCHMARK(WeakReferenceResolve);

}  // namespace
