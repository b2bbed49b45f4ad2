// What making the art and sound costs at start-up, when the window backend prepares them all.
#include <benchmark/benchmark.h>

#include "media/art/Art.h"
#include "media/sound/Sounds.h"

namespace {

void AllPictures(benchmark::State& state) {
  // The names are fetched before the timed loop, so the time covers making the pictures alone.
  std::vector<std::string> names = m3::PictureNames();
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a picture that nothing else uses.
    for (const std::string& name : names) benchmark::DoNotOptimize(m3::MakePicture(name));
  }
  state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(AllPictures)->Unit(benchmark::kMillisecond);

void OnePicture(benchmark::State& state, const std::string& name) {
  for (auto _ : state) benchmark::DoNotOptimize(m3::MakePicture(name));
}
// The second argument labels the case in the results, as OnePicture/piece_star; the third is the
// name handed to MakePicture.
BENCHMARK_CAPTURE(OnePicture, piece_star, std::string("piece:Orange"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, piece_heart, std::string("piece:Teal"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, tile_lock, std::string("tile:Lock"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnePicture, panel, std::string("ui:panel"))->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void AllSounds(benchmark::State& state) {
  // Clearing and music clips go into one list, so the time and the clip counter cover both.
  std::vector<std::string> names = m3::ClearingClipNames();
  for (const std::string& name : m3::MusicClipNames()) names.push_back(name);
  double seconds = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the length of one full set however many
    // iterations run.
    seconds = 0;
    for (const std::string& name : names) seconds += m3::MakeClip(name).seconds();
  }
  state.counters["clips"] = static_cast<double>(names.size());
  state.counters["seconds_of_sound"] = seconds;
}
BENCHMARK(AllSounds)->Unit(benchmark::kMillisecond);

void OneSound(benchmark::State& state, const std::string& name) {
  for (auto _ : state) benchmark::DoNotOptimize(m3::MakeClip(name));
}
// One clearing clip and one music clip are timed apart, since the total above does not show how
// the cost divides.
BENCHMARK_CAPTURE(OneSound, clear1, std::string("clear1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneSound, music1, std::string("music1"))->Unit(benchmark::kMillisecond);

}  // namespace
