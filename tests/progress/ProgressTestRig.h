/*
 * Gives a progress test its own folder on disk and a headless runtime to run on it. A test may put
 * a save file in place first; Start then builds the runtime and enters the first scene, whose
 * holder finds what lies there. The log counts and scene loads use that runtime, so they need a
 * Start before them, while the file methods work without one.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "progress/GameData.h"

namespace m3::testing_support {

// A temporary folder holding the data directory "data", so the save file is "dataplayer.fun"
// beside it; a menu scene "Splash" with one holder and an empty "SampleScene".
class ProgressRig {
 public:
  ProgressRig() {
    // Process id and counter keep rigs apart, both within one process and between test processes
    // running at once. A folder left by an earlier process with the same id is cleared first.
    static std::atomic<int> count{0};
    root = std::filesystem::temp_directory_path() /
           ("match3-progress-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  ~ProgressRig() {
    // The runtime goes first, so whatever it writes on closing lands in the folder before the
    // folder is removed.
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ProgressRig(const ProgressRig&) = delete;
  ProgressRig& operator=(const ProgressRig&) = delete;

  [[nodiscard]] std::filesystem::path dataDirectory() const { return root / "data"; }
  [[nodiscard]] std::filesystem::path saveFile() const { return root / "dataplayer.fun"; }

  Runtime& Start(const std::string& scene = "Splash") {
    HeadlessOptions options;
    options.dataDirectory = dataDirectory();
    // On a second Start the new runtime is built before the old one is destroyed; a test that
    // needs the first gone resets it beforehand.
    runtime = MakeHeadlessRuntime(options);
    runtime->RegisterScene("Splash", [](Runtime& rt) { rt.Create(GameDataTemplate(), {}); });
    runtime->RegisterScene("SampleScene", [](Runtime&) {});
    runtime->StartFirstScene(scene);
    return *runtime;
  }

  void LoadAndStep(const std::string& scene) {
    runtime->LoadScene(scene);
    runtime->Step();
  }

  [[nodiscard]] std::string FileBytes() const {
    std::string bytes;
    ReadWholeFile(saveFile(), bytes);
    return bytes;
  }

  void PutFile(const std::string& bytes) const {
    std::string error;
    WriteFileAtomically(saveFile(), bytes, error);
  }

  [[nodiscard]] std::size_t LogCount(const std::string& text) const {
    return runtime->log().Count(text);
  }
  [[nodiscard]] std::size_t Warnings() const {
    std::size_t n = 0;
    for (const auto& line : runtime->log().lines()) n += line.level == Log::Level::Warning;
    return n;
  }

  std::filesystem::path root;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace m3::testing_support
