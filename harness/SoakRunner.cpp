/*
 * Plays the runs of a plan, either in this process or shared out among forked workers, and adds up
 * their totals. A worker plays its whole share, writes its totals as JSON into its own pipe and
 * exits; the parent then reads the pipes in the order the workers were started. Memory is separate
 * after the fork, so whatever `onRun` changes in a worker stays there and only the JSON comes
 * back.
 */
#include "harness/SoakRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace m3 {

namespace {

// The runs of one worker: the k-th of every `jobs` runs of the plan, in level-then-seed order.
SoakTotals PlayShare(const SoakPlan& plan, int worker,
                     const std::function<void(const SoakOptions&, const SoakResult&)>& onRun) {
  SoakTotals totals;
  int index = 0;
  for (int level = plan.firstLevel; level <= plan.lastLevel; ++level) {
    for (int s = 0; s < plan.seeds; ++s, ++index) {
      // `index` counts the skipped runs too, so each run falls to exactly one worker: with 3 jobs,
      // worker 1 plays runs 1, 4, 7 and so on.
      if (index % plan.jobs != worker) continue;
      SoakOptions options;
      options.world = plan.world;
      options.worldFile = plan.worldFile;
      options.levelIndex = level;
      options.seed = plan.firstSeed + static_cast<std::uint64_t>(s);
      options.swipes = plan.swipes;
      const SoakResult result = SoakLevel(options);
      ++totals.runs;
      totals.tried += result.tried;
      totals.accepted += result.accepted;
      totals.frames += result.frames;
      totals.unfreeable += result.unfreeable ? 1 : 0;
      // An unfreeable board is only counted above, not listed as a break.
      if (!result.ok && !result.unfreeable) {
        totals.breaks.push_back({level, options.seed, result.failure, result.replay});
      }
      if (onRun) onRun(options, result);
    }
  }
  return totals;
}

// The keys must match those Add reads, since its at() throws on a missing one.
nlohmann::json ToJson(const SoakTotals& totals) {
  nlohmann::json breaks = nlohmann::json::array();
  for (const SoakBreak& b : totals.breaks) {
    breaks.push_back(
        {{"level", b.levelIndex}, {"seed", b.seed}, {"failure", b.failure}, {"replay", b.replay}});
  }
  return {
      {"runs", totals.runs},     {"tried", totals.tried},           {"accepted", totals.accepted},
      {"frames", totals.frames}, {"unfreeable", totals.unfreeable}, {"breaks", breaks}};
}

void Add(SoakTotals& into, const nlohmann::json& part) {
  into.runs += part.at("runs").get<std::int64_t>();
  into.tried += part.at("tried").get<std::int64_t>();
  into.accepted += part.at("accepted").get<std::int64_t>();
  into.frames += part.at("frames").get<std::int64_t>();
  into.unfreeable += part.at("unfreeable").get<std::int64_t>();
  for (const auto& b : part.at("breaks")) {
    into.breaks.push_back({b.at("level").get<int>(), b.at("seed").get<std::uint64_t>(),
                           b.at("failure").get<std::string>(), b.at("replay").get<std::string>()});
  }
}

// The end comes only when no process holds the write end open, which is why the parent closes its
// copy right after each fork, before the next worker could inherit it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

SoakTotals RunSoakPlan(const SoakPlan& plan,
                       const std::function<void(const SoakOptions&, const SoakResult&)>& onRun) {
  if (plan.jobs <= 1) return PlayShare(plan, 0, onRun);
  // Worker processes, not threads: a level scene keeps some state in statics.
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> workers;
  // Text still in the stdio buffers would be copied into every worker and printed again by its own
  // flush.
  std::fflush(nullptr);
  for (int worker = 0; worker < plan.jobs; ++worker) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      const std::string report = ToJson(PlayShare(plan, worker, onRun)).dump();
      // A write may take only part of the report, so the next one goes on from `done`.
      for (std::size_t done = 0; done < report.size();) {
        const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      // _exit skips the usual flush of stdio, so anything `onRun` printed has to be flushed here.
      std::fflush(nullptr);
      ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    workers.push_back({pid, fds[0]});
  }
  SoakTotals totals;
  for (const Worker& worker : workers) {
    // Drained before the wait: a worker whose report overfills the pipe blocks until it is read,
    // and waiting for it first would hang both.
    const std::string report = ReadAll(worker.fd);
    ::close(worker.fd);
    int status = 0;
    ::waitpid(worker.pid, &status, 0);
    // With exceptions turned off, a report cut short comes back as discarded.
    const nlohmann::json part = nlohmann::json::parse(report, nullptr, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || part.is_discarded()) {
      // Level -1 marks a break that belongs to a worker and not to a run; nothing else of its
      // share enters the totals.
      totals.breaks.push_back({-1, 0, "a worker process died before reporting", ""});
      continue;
    }
    Add(totals, part);
  }
  return totals;
}

}  // namespace m3
