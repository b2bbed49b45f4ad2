// What saving costs: the record to bytes and back, and a frame in which many cleared pieces each
// ask for a save (written once at the frame's end) against writing every request to the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "progress/GameData.h"
#include "progress/SaveDataFormat.h"
#include "progress/SaveFile.h"

namespace {

m3::SaveData PlayedRecord() {
  m3::SaveData data = m3::NewSaveData();
  for (int i = 0; i < 100; ++i) {
    m3::SetLevelUnlocked(data, i, true);
    m3::SetHighScoreAt(data, i, 1000 * i);
    m3::SetStarsAt(data, i, 3);
  }
  return data;
}

void WriteRecord(benchmark::State& state) {
  const m3::SaveData data = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(m3::WriteSaveData(data));
}
BENCHMARK(WriteRecord);

void ReadRecord(benchmark::State& state) {
  const std::string bytes = m3::WriteSaveData(PlayedRecord());
  for (auto _ : state) benchmark::DoNotOptimize(m3::ReadSaveData(bytes));
}
BENCHMARK(ReadRecord);

std::filesystem::path BenchDirectory() {
  auto path =
      std::filesystem::temp_directory_path() / ("match3-save-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
  return path;
}

// range(0) save requests in one frame, as a cascade that clears that many pieces makes.
void FrameOfSaves(benchmark::State& state) {
  const auto directory = BenchDirectory();
  m3::HeadlessOptions options;
  options.dataDirectory = directory / "data";
  auto runtime = m3::MakeHeadlessRuntime(options);
  runtime->RegisterScene("S", [](m3::Runtime& rt) { rt.Create(m3::GameDataTemplate(), {}); });
  runtime->StartFirstScene("S");
  const auto requests = state.range(0);
  for (auto _ : state) {
    runtime->QueueAction([requests] {
      for (int i = 0; i < requests; ++i) m3::GameData::gameData->Save();
    });
    runtime->Step();
    runtime->log().Clear();
  }
  runtime.reset();
  std::filesystem::remove_all(directory);
}
BENCHMARK(FrameOfSaves)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// The same requests each written to the disk at once, as a save without coalescing would.
void EveryRequestWritten(benchmark::State& state) {
  const auto directory = BenchDirectory();
  const std::string bytes = m3::WriteSaveData(PlayedRecord());
  m3::Log log;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      m3::WriteSaveFileNow(directory / "player.fun", bytes, log);
    }
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(EveryRequestWritten)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
