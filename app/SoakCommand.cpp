// `match3 soak`: the long random-play soak, run by hand (docs/command-line.md).
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/SoakRunner.h"

namespace m3 {

namespace {

constexpr const char* kUsage =
    "usage: match3 soak [--world FILE] [--levels A[-B]] [--seeds N] [--first-seed S] "
    "[--swipes N] [--jobs N]";

// Thrown by Number and Parse, and caught in RunSoakCommand before any world is loaded.
struct Usage {
  std::string message;
};

// from_chars must stop exactly at the end of the text, so "12x", " 12" and "+12" are refused, as
// is a value too large for T. Both least and most are themselves allowed.
template <class T>
T Number(const std::string& name, const std::string& text, T least, T most) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
      value > most) {
    throw Usage{name + " must be a whole number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", not " + text};
  }
  return value;
}

struct SoakArguments {
  std::filesystem::path world = StarterWorldPath();
  int firstLevel = 1;  // 1-based as the player counts; 0: every level
  int lastLevel = 0;
  SoakPlan plan;
};

SoakArguments Parse(const std::vector<std::string>& args) {
  SoakArguments parsed;
  parsed.firstLevel = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) throw Usage{name + " needs a value; " + kUsage};
    const std::string& value = args[++i];
    if (name == "--world") {
      parsed.world = value;
    } else if (name == "--levels") {
      const auto dash = value.find('-');
      // "3-5" gives 3 and 5. Without a dash, substr(0, npos) is the whole text, so "7" gives 7 to
      // 7; "3-" and "-5" leave one side empty, which Number refuses.
      parsed.firstLevel = Number("--levels", value.substr(0, dash), 1, 1000000);
      parsed.lastLevel = dash == std::string::npos
                             ? parsed.firstLevel
                             : Number("--levels", value.substr(dash + 1), 1, 1000000);
      if (parsed.lastLevel < parsed.firstLevel) throw Usage{"--levels: " + value + " is empty"};
    } else if (name == "--seeds") {
      parsed.plan.seeds = Number("--seeds", value, 1, 100000000);
    } else if (name == "--first-seed") {
      // The cap of 2^62 leaves room to add up to 100000000 seeds without wrapping 64 bits.
      parsed.plan.firstSeed = Number<std::uint64_t>("--first-seed", value, 0, 1ULL << 62);
    } else if (name == "--swipes") {
      parsed.plan.swipes = Number("--swipes", value, 0, 100000000);
    } else if (name == "--jobs") {
      parsed.plan.jobs = Number("--jobs", value, 1, 256);
    } else {
      throw Usage{"unknown option " + name + "; " + kUsage};
    }
  }
  return parsed;
}

}  // namespace

// Status 2 means the arguments or the world couldn't be used, 1 that the soak found a break, 0
// that it found none.
int RunSoakCommand(const std::vector<std::string>& args) {
  SoakArguments parsed;
  try {
    parsed = Parse(args);
  } catch (const Usage& usage) {
    std::cerr << "match3 soak: " << usage.message << '\n';
    return 2;
  }
  WorldLoad load = LoadWorldFile(parsed.world, PieceMakerFor(LevelAuthoring{}));
  if (!load.world) {
    std::cerr << "match3 soak: " << load.error << '\n';
    return 2;
  }
  const int levels = static_cast<int>(load.world->levels.size());
  // Checking lastLevel is enough, since Parse keeps firstLevel at or below it; without --levels it
  // is 0 and passes.
  if (levels == 0 || parsed.lastLevel > levels) {
    std::cerr << "match3 soak: " << parsed.world.string() << " has " << levels << " levels\n";
    return 2;
  }
  SoakPlan& plan = parsed.plan;
  plan.world = load.world;
  plan.worldFile = parsed.world.string();
  // The plan counts levels from 0: --levels 3-5 becomes 2 to 4, and no --levels gives 0 to the
  // last level.
  plan.firstLevel = parsed.firstLevel == 0 ? 0 : parsed.firstLevel - 1;
  plan.lastLevel = parsed.firstLevel == 0 ? levels - 1 : parsed.lastLevel - 1;
  const SoakTotals totals = RunSoakPlan(plan);
  // Each break is printed with its level counted from 1 again, followed by the replay that leads
  // to it.
  for (const SoakBreak& broken : totals.breaks) {
    std::cout << "break: level " << broken.levelIndex + 1 << ", seed " << broken.seed << ": "
              << broken.failure << "\nreplay: " << broken.replay << '\n';
  }
  // Seed ranges are printed inclusive, hence the -1: 5 seeds from 10 read as 10-14.
  std::cout << "soak: levels " << plan.firstLevel + 1 << "-" << plan.lastLevel + 1 << ", seeds "
            << plan.firstSeed << "-" << plan.firstSeed + static_cast<std::uint64_t>(plan.seeds) - 1
            << ", " << plan.swipes << " swipes a run, " << plan.jobs << " jobs: " << totals.runs
            << " runs, " << totals.tried << " swipes (" << totals.accepted << " taken), "
            << totals.frames << " frames, " << totals.unfreeable
            << " levels that no shuffle frees, " << totals.breaks.size() << " breaks\n";
  // The count of levels that no shuffle frees is not looked at here, only the breaks.
  return totals.breaks.empty() ? 0 : 1;
}

}  // namespace m3
