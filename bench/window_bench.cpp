// What a player waits for and what a still screen costs:
// - LaunchToFirstFrame: from opening the game to its first frame of the title, each run in a
//   fresh process (nothing made yet), offscreen and, with a display, in a window with its audio
//   device open. Median of the repetitions.
// - StillScreenCpu: with a display, the share of one core the window uses over ten seconds on a
//   still title screen and on a paused level (scripts/measure-window runs it under a virtual
//   display).
#include <benchmark/benchmark.h>

#if MATCH3_HAS_WINDOW

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/window/GameOptions.h"
#include "app/window/GameSession.h"
#include "app/window/ScreenshotSteps.h"
#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"

namespace {

bool DisplayPresent() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Opens the game and draws its first frame, as the window's loop does first; milliseconds.
double FirstFrameMilliseconds(bool offscreen) {
  const auto start = std::chrono::steady_clock::now();
  m3::GameOptions options;
  if (offscreen) options.screenshot = "unused.png";
  m3::GameSession session;
  std::string error;
  if (!m3::OpenGameSession(options, session, error)) return -1.0;
  session.backend->DrawIfChanged();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void LaunchToFirstFrame(benchmark::State& state, bool offscreen) {
  for (auto _ : state) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      const double ms = FirstFrameMilliseconds(offscreen);
      (void)!::write(pipe[1], &ms, sizeof ms);
      ::_exit(0);
    }
    ::close(pipe[1]);
    double ms = -1.0;
    (void)!::read(pipe[0], &ms, sizeof ms);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ms < 0.0) {
      state.SkipWithError("the game did not open");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Lets the screen settle for two seconds, then measures ten and ends the run.
struct CpuMeter : m3::Component {
  m3::Runtime* runtime = nullptr;
  int steps = 0;
  double cpuStart = 0.0;
  std::chrono::steady_clock::time_point wallStart;
  double share = 0.0;

  void Update() override {
    ++steps;
    if (steps == 120) {
      cpuStart = CpuSeconds();
      wallStart = std::chrono::steady_clock::now();
    } else if (steps == 720) {
      const double wall =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      share = (CpuSeconds() - cpuStart) / wall;
      runtime->system().Quit();
    }
  }
};

void StillScreenCpu(benchmark::State& state, std::vector<const char*> steps,
                    std::optional<int> level) {
  for (auto _ : state) {
    m3::GameOptions options;
    options.level = level;
    m3::GameSession session;
    std::string error;
    if (!m3::OpenGameSession(options, session, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::vector<m3::ScreenshotStep> parsed;
    for (const char* text : steps) {
      m3::ScreenshotStep step;
      m3::ParseScreenshotStep(text, step, error);
      parsed.push_back(step);
    }
    m3::SdlBackend* backend = session.backend.get();
    if (!m3::RunScreenshotSteps(
            *session.runtime, parsed, [backend] { backend->Step(); }, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto& meter = session.runtime->CreateEmpty("CpuMeter").Add<CpuMeter>();
    meter.runtime = session.runtime.get();
    const std::uint64_t drawnBefore = backend->framesDrawn();
    backend->Run();
    state.counters["core %"] = meter.share * 100.0;
    state.counters["frames drawn"] = static_cast<double>(backend->framesDrawn() - drawnBefore);
  }
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("LaunchToFirstFrame/offscreen",
                               [](benchmark::State& s) { LaunchToFirstFrame(s, true); })
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(9)
      ->ReportAggregatesOnly()
      ->Unit(benchmark::kMillisecond);
  if (!DisplayPresent()) return true;
  benchmark::RegisterBenchmark("LaunchToFirstFrame/window",
                               [](benchmark::State& s) { LaunchToFirstFrame(s, false); })
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(9)
      ->ReportAggregatesOnly()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StillScreenCpu/title",
                               [](benchmark::State& s) { StillScreenCpu(s, {}, std::nullopt); })
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark(
      "StillScreenCpu/paused-level",
      [](benchmark::State& s) {
        StillScreenCpu(s, {"frames:2", "tap:OK", "wait:2", "tap:PauseGame"}, 12);
      })
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace

#endif
