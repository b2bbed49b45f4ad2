#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "harness/BoardSoak.h"

namespace m3 {

// Many soak runs of SoakLevel: every level of a range, each with a range of seeds, shared out
// among worker processes. One run per (level, seed); the same plan always plays the same runs.
struct SoakPlan {
  std::shared_ptr<World> world;
  std::string worldFile;  // what the replays name as their world
  int firstLevel = 0;     // 0-based, inclusive
  int lastLevel = 0;
  std::uint64_t firstSeed = 1;
  int seeds = 10;
  int swipes = 200;
  int jobs = 1;  // worker processes; each plays every jobs-th run
};

struct SoakBreak {
  int levelIndex = 0;
  std::uint64_t seed = 0;
  std::string failure;
  std::string replay;
};

struct SoakTotals {
  std::int64_t runs = 0;
  std::int64_t tried = 0;
  std::int64_t accepted = 0;
  std::int64_t frames = 0;
  std::int64_t unfreeable = 0;  // runs whose board kept shuffling: a level-design fault
  std::vector<SoakBreak> breaks;
};

// Plays the plan. `onRun` (optional) sees each finished run in the process that played it.
SoakTotals RunSoakPlan(
    const SoakPlan& plan,
    const std::function<void(const SoakOptions&, const SoakResult&)>& onRun = {});

}  // namespace m3
