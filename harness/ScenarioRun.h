#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "harness/LevelSession.h"
#include "harness/Scenario.h"

namespace m3 {

// Plays a scenario, handing each snapshot to `emit` as it is taken. Throws ScenarioError for a
// fault met while playing (a scripted random list that ran out, a button that is not there).
class ScenarioRun {
 public:
  explicit ScenarioRun(const Scenario& scenario);
  void Play(const std::function<void(const nlohmann::ordered_json&)>& emit);
  [[nodiscard]] LevelSession& session() { return *session_; }

 private:
  void Run(const ScenarioStep& step,
           const std::function<void(const nlohmann::ordered_json&)>& emit);
  void StepFrames(std::int64_t frames, const std::string& field);
  void Click(const std::string& handler, std::optional<int> arg, const std::string& field);
  nlohmann::ordered_json Snapshot(const std::string& label);

  // A copy (its level data is shared, not copied), so a run made from a temporary is safe.
  const Scenario scenario_;
  std::unique_ptr<LevelSession> session_;
  std::size_t logCursor_ = 0;
  std::size_t traceCursor_ = 0;
};

}  // namespace m3
