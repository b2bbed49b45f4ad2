// `match3 sim`: plays levels many times headless, a bot making the moves (docs/bots.md).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/CommandLine.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/LevelSizeLimit.h"
#include "board/WorldLoader.h"
#include "harness/SimPlay.h"
#include "harness/SimReport.h"

namespace m3 {
namespace {

struct SimArgs {
  int level = 0;  // 1-based; 0 with --all
  bool all = false;
  long long runs = 100;
  std::uint64_t seed = 1;
  std::string bot = "greedy";
  int jobs = 1;
  std::string world;
  double think = 1.5;
  int cap = 400;
  int playouts = 120;
  bool each = false;
  SimEngine engine = SimEngine::kFrames;
};

// Thrown for bad arguments and for a world or level that can't be played; RunSimCommand turns it
// into one line on stderr and status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole text must be used up: for "12x" stoll reads 12 and sets used to 2, short of the size
// 3, so it is refused. Text with no number or a value beyond long long throws in stoll and ends
// with used at 0, which is refused too.
long long Whole(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) {
    throw UsageError(option + " wants a whole number, not \"" + text + "\"");
  }
  return value;
}

// Works as Whole does, and also refuses "inf" and "nan", which stod parses: a NaN would pass the
// range test in Parse, since both of its comparisons are false for it.
double Decimal(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || !std::isfinite(value)) {
    throw UsageError(option + " wants a number of seconds, not \"" + text + "\"");
  }
  return value;
}

SimArgs Parse(const std::vector<std::string>& args) {
  SimArgs out;
  out.world = StarterWorldPath().string();
  bool levelGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--all") {
      out.all = true;
      continue;
    }
    if (option == "--each") {
      out.each = true;
      continue;
    }
    // The options from here on take a value. A last argument without one stops here, before its
    // name is checked, so the message covers both cases.
    if (i + 1 >= args.size()) throw UsageError(option + ": unknown option or missing value");
    const std::string& value = args[++i];
    if (option == "--level") {
      // Clamping before the cast keeps a huge number from wrapping into a valid int: 4294967297
      // would become 1 but ends as 1000000. The low end of -1 keeps negative numbers negative for
      // the checks that refuse them.
      out.level = static_cast<int>(std::clamp(Whole(option, value), -1LL, 1000000LL));
      levelGiven = true;
    } else if (option == "--runs") {
      out.runs = Whole(option, value);
    } else if (option == "--seed") {
      // A negative seed is accepted and wraps modulo 2^64, so -1 gives the largest seed.
      out.seed = static_cast<std::uint64_t>(Whole(option, value));
    } else if (option == "--bot") {
      out.bot = value;
    } else if (option == "--jobs") {
      // A request above 1024 is lowered to 1024 without a message.
      out.jobs = static_cast<int>(std::clamp(Whole(option, value), -1LL, 1024LL));
    } else if (option == "--world") {
      out.world = value;
    } else if (option == "--think") {
      out.think = Decimal(option, value);
    } else if (option == "--cap") {
      out.cap = static_cast<int>(std::clamp(Whole(option, value), -1LL, 1000000LL));
    } else if (option == "--engine") {
      if (value == "frames") {
        out.engine = SimEngine::kFrames;
      } else if (value == "model") {
        out.engine = SimEngine::kModel;
      } else {
        throw UsageError("--engine is frames or model");
      }
    } else if (option == "--playouts") {
      out.playouts = static_cast<int>(std::clamp(Whole(option, value), -1LL, 1000000LL));
    } else {
      throw UsageError(option + ": unknown option");
    }
  }
  // Equal means both were given or neither was; exactly one must be.
  if (out.all == levelGiven) throw UsageError("give either --level N or --all");
  if (out.runs < 1) throw UsageError("--runs must be at least 1");
  if (out.runs > 10000000) throw UsageError("--runs is at most 10000000");
  if (!IsBotName(out.bot)) {
    throw UsageError("unknown bot \"" + out.bot + "\": random, greedy or planner");
  }
  if (out.jobs < 1) throw UsageError("--jobs must be at least 1");
  if (out.think < 0 || out.think > 60) throw UsageError("--think is 0 to 60 seconds");
  if (out.cap < 1) throw UsageError("--cap must be at least 1");
  if (out.playouts < 1) throw UsageError("--playouts must be at least 1");
  return out;
}

std::shared_ptr<World> LoadWorld(const std::string& file) {
  WorldLoad load = LoadWorldFile(file, PieceMakerFor(LevelAuthoring{}));
  if (!load.world) throw UsageError(load.error);
  if (std::string error = OversizedLevel(*load.world, file); !error.empty()) {
    throw UsageError(error);
  }
  return load.world;
}

// Every (level, run) is one task; the lines come out level by level as each completes, so the
// output is the same for any number of threads.
class SimJob {
 public:
  // Makes room for each play's result up front, so a worker stores its result by index and
  // finishing order doesn't matter. args is kept by reference and must outlive the job.
  SimJob(const SimArgs& args, std::shared_ptr<World> world, std::vector<int> levels)
      : args_(args), world_(std::move(world)), levels_(std::move(levels)) {
    results_.resize(levels_.size());
    done_.assign(levels_.size(), 0);
    for (auto& plays : results_) plays.resize(static_cast<std::size_t>(args.runs));
    total_ = static_cast<long long>(levels_.size()) * args.runs;
  }

  // The calling thread works too, so --jobs 1 starts no extra thread and --jobs 4 starts three.
  // The totals are printed after the joins, when no worker can still write.
  void Run() {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int j = 1; j < args_.jobs; ++j) threads.emplace_back([this] { Work(); });
    Work();
    for (std::thread& t : threads) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (terminal_) std::cerr << '\n';
    std::cerr << "match3 sim: " << total_ << " plays in " << seconds << " s ("
              << static_cast<double>(total_) / std::max(seconds, 1e-9) << " plays/s)\n";
  }

 private:
  // The level scene's values for plays on the model: authored once for the scene, the same for
  // every level, so found once for the run.
  std::shared_ptr<const PlaySettings> SettingsFor(std::size_t slot) {
    // Takes mutex_ itself, so Work calls it before locking; one thread can't lock a std::mutex
    // twice. The first caller builds the settings while the others wait.
    std::lock_guard lock(mutex_);
    if (!settings_) {
      settings_ =
          std::make_shared<const PlaySettings>(LevelPlaySettings(world_, levels_[slot] - 1));
    }
    return settings_;
  }

  void Work() {
    // The atomic counter gives each task number to one thread. With 100 runs a level, task 250 is
    // run 50 of slot 2, the third level.
    for (long long task = next_++; task < total_; task = next_++) {
      const auto slot = static_cast<std::size_t>(task / args_.runs);
      const long long run = task % args_.runs;
      PlayOptions play;
      play.world = world_;
      play.levelIndex = levels_[slot] - 1;
      // The seed depends on the run and not on the level or the thread, so with --seed 1 run 0 of
      // every level uses seed 1.
      play.seed = args_.seed + static_cast<std::uint64_t>(run);
      play.bot.name = args_.bot;
      play.bot.playouts = args_.playouts;
      play.thinkSeconds = args_.think;
      play.turnCap = args_.cap;
      play.engine = args_.engine;
      if (args_.engine == SimEngine::kModel) play.modelSettings = SettingsFor(slot);
      // Played without the lock, so that plays can overlap; the lock below covers the bookkeeping
      // and the printing.
      PlayResult result = PlayOnce(play);
      std::lock_guard lock(mutex_);
      results_[slot][static_cast<std::size_t>(run)] = std::move(result);
      ++done_[slot];
      ++finished_;
      PrintReady();
      ShowProgress();
    }
  }

  // Called with mutex_ held. Prints from the first unprinted level on and stops at one with plays
  // left: if the second level finishes first, its line waits, and the last play of the first level
  // releases both.
  void PrintReady() {
    while (printed_ < levels_.size() && done_[printed_] == args_.runs) {
      const Level* level = world_->At(levels_[printed_] - 1);
      ReportOptions report;
      report.levelNumber = levels_[printed_];
      report.bot = args_.bot;
      report.timed = level != nullptr && level->endGameRequirements.gameType == GameType::Time;
      report.eachPlay = args_.each;
      if (terminal_) std::cerr << '\r' << std::string(60, ' ') << '\r';
      std::cout << ReportLevel(report, results_[printed_]).dump() << std::endl;
      // clear alone would keep the capacity; the shrink asks for the memory of a printed level to
      // be given back.
      results_[printed_].clear();
      results_[printed_].shrink_to_fit();
      ++printed_;
    }
  }

  // Called with mutex_ held. Half of the plays done fills 15 of the 30 places.
  void ShowProgress() const {
    if (!terminal_) return;
    constexpr int kWidth = 30;
    const long long filled = finished_ * kWidth / std::max(1LL, total_);
    std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << finished_
              << "/" << total_ << " plays" << std::flush;
  }

  const SimArgs& args_;
  std::shared_ptr<World> world_;
  std::vector<int> levels_;  // 1-based numbers
  std::vector<std::vector<PlayResult>> results_;
  // Plays finished in each slot. Like finished_ and printed_, it is changed by workers only under
  // mutex_, while next_ is atomic and taken without it.
  std::vector<long long> done_;
  std::atomic<long long> next_{0};
  long long total_ = 0;
  long long finished_ = 0;
  std::size_t printed_ = 0;
  std::mutex mutex_;
  std::shared_ptr<const PlaySettings> settings_;
  const bool terminal_ = ::isatty(STDERR_FILENO) != 0;
};

}  // namespace

// The level number is checked against the loaded world before any play starts. --all passes over
// empty entries, and the other levels keep their numbers.
int RunSimCommand(const std::vector<std::string>& args) {
  try {
    const SimArgs parsed = Parse(args);
    std::shared_ptr<World> world = LoadWorld(parsed.world);
    const int count = static_cast<int>(world->levels.size());
    std::vector<int> levels;
    if (parsed.all) {
      for (int n = 1; n <= count; ++n) {
        if (world->At(n - 1) != nullptr) levels.push_back(n);
      }
    } else if (parsed.level < 1 || parsed.level > count) {
      throw UsageError("no level " + std::to_string(parsed.level) + " in " + parsed.world +
                       " (it has levels 1 to " + std::to_string(count) + ")");
    } else if (world->At(parsed.level - 1) == nullptr) {
      throw UsageError("level " + std::to_string(parsed.level) + " of " + parsed.world +
                       " is empty");
    } else {
      levels.push_back(parsed.level);
    }
    SimJob job(parsed, std::move(world), std::move(levels));
    job.Run();
  } catch (const UsageError& error) {
    std::cout.flush();
    std::cerr << "match3 sim: " << error.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace m3
