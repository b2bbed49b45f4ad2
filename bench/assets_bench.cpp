// What making the art and sound costs at start-up, when the window backend prepares them all.
#include <benchmark/benchmark.h>

#include "app/art/Art.h"
#include "app/sound/Sounds.h"

namespace {

void AllPictures(benchmark::State& state) {
  std::vector<std::string> names = m3::PictureNames();
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(m3::MakePicture(name));
  }
  state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(AllPictures)->Unit(benchmark::kMillisecond);

void OnePicture(benchmark::State& state, const std::string& name) {
  for (auto _ : state) benchmark::DoNotOptimize(m3::MakePicture(name));
}
BENCHMARK_CAPTURE(OnePicture, piece_star, std::string("piece:Orange"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, piece_heart, std::string("piece:Teal"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, tile_lock, std::string("tile:Lock"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, panel, std::string("ui:panel"))->Unit(benchmark::kMillisecond);

}  // namespace
