#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Runtime.h"

namespace m3 {

// A runtime without a screen: fixed frame time, a seeded random source, preferences in memory (or
// in a file when a data directory is given). Used by tests, the scenario runner and bots.
struct HeadlessOptions {
  FrameTime frameTime{1, 60};
  std::optional<std::uint64_t> seed = 1;
  std::filesystem::path dataDirectory;  // empty: a scratch folder removed with the runtime
  bool filePreferences = false;
};

std::unique_ptr<Runtime> MakeHeadlessRuntime(const HeadlessOptions& options = {});

}  // namespace m3
