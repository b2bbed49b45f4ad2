/*
 * Turns the options into the services a Runtime is built from, naming a fresh scratch folder when
 * no data directory is given, then sets the frame time on the finished runtime.
 */
#include "platform/headless/HeadlessRuntime.h"

#include <unistd.h>

#include <atomic>

namespace m3 {
namespace {

// Process id plus an atomic counter keeps names apart across processes and threads: process 4211's
// second call ends in "4211-1". Leftovers under that name are removed, errors ignored; the folder
// itself isn't created here.
std::filesystem::path FreshTempDirectory() {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("match3-headless-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return path;
}

}  // namespace

std::unique_ptr<Runtime> MakeHeadlessRuntime(const HeadlessOptions& options) {
  Runtime::Services services;
  if (options.seed) services.random = std::make_unique<SeededRandom>(*options.seed);
  if (options.dataDirectory.empty()) {
    // The save file lies beside the data directory, so the scratch folder holds both.
    services.scratch = FreshTempDirectory();
    services.dataDirectory = services.scratch / "data";
  } else {
    services.dataDirectory = options.dataDirectory;
  }
  services.preferencesInDataDirectory = options.filePreferences;
  auto runtime = std::make_unique<Runtime>(std::move(services));
  runtime->SetFrameTime(options.frameTime);
  return runtime;
}

}  // namespace m3
