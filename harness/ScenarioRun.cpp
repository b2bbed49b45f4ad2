/*
 * Plays a scripted scenario against a level session and reports the state it reaches as JSON. The
 * constructor turns the scenario into session options and builds the session, then the steps run
 * in the order they were written. Presses, swipes and button clicks are only queued, so they need
 * a later step that runs frames before the game reacts to them. Snapshots read the session without
 * advancing it, and two cursors let each one report only the log lines and random draws added
 * since the last.
 */
#include "harness/ScenarioRun.h"

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "harness/ExtrasScenario.h"
#include "harness/FlowSnapshot.h"
#include "harness/MenuSnapshot.h"
#include "harness/ScenarioCompanions.h"
#include "harness/Snapshot.h"
#include "platform/Widgets.h"
#include "services/LocalAdvertService.h"

namespace m3 {

namespace {

// A scripted list wins over a seed when the scenario gives both. Tracing is switched on before the
// session receives the source, so draws made while the scene is being built are traced too.
std::unique_ptr<Random> RandomFor(const Scenario& s) {
  std::unique_ptr<Random> random;
  if (s.random) {
    random = std::make_unique<ScriptedRandom>(*s.random);
  } else if (s.seed) {
    random = std::make_unique<SeededRandom>(*s.seed);
  } else {
    random = std::make_unique<NoRandom>();
  }
  random->SetTracing(s.trace);
  return random;
}

SessionOptions OptionsFor(const Scenario& s) {
  SessionOptions options;
  options.scene.world = s.world;
  options.scene.authored = s.authored;
  options.scene.soundManager = s.sound;
  options.scene.beforeBuild = ScenarioCompanions(s);
  if (s.board) {
    // The scenario is const, so the preset is copied before its flag is set. piecesOnCells follows
    // startMove here, whatever the scenario's board held.
    auto preset = std::make_shared<BoardPreset>(*s.board);
    preset->piecesOnCells = s.startMove;
    options.scene.preset = preset;
  }
  options.frameTime = s.frameTime;
  options.random = RandomFor(s);
  options.startMove = s.startMove;
  options.firstScene = s.scene;
  return options;
}

}  // namespace

// Building the session can already draw random numbers, so a scripted list may run out before
// there is any step or frame to name in the message.
ScenarioRun::ScenarioRun(const Scenario& scenario) : scenario_(scenario) {
  try {
    session_ = std::make_unique<LevelSession>(OptionsFor(scenario));
  } catch (const RandomExhausted& error) {
    throw ScenarioError(std::string(error.what()) + " (during the scene start)");
  }
}

void ScenarioRun::Play(const std::function<void(const nlohmann::ordered_json&)>& emit) {
  for (const ScenarioStep& step : scenario_.steps) Run(step, emit);
}

// About two days of play at 60 frames a second: far beyond any level, yet a typo such as a
// missing decimal point ends the run with a message instead of leaving it running for ever.
constexpr std::int64_t kMostFramesInARun = 10'000'000;

void ScenarioRun::StepFrames(std::int64_t frames, const std::string& field) {
  // The limit covers the whole run, not one step. Subtracting the frames already run, rather than
  // adding the request to them, keeps a huge request from overflowing: after 9,999,990 frames a
  // step of 10 passes and one of 11 is refused before any of it runs.
  if (frames > kMostFramesInARun - session_->runtime().frame()) {
    throw ScenarioError(field + ": would run the scenario past " +
                        std::to_string(kMostFramesInARun) + " frames");
  }
  try {
    for (std::int64_t i = 0; i < frames; ++i) session_->Step();
  } catch (const RandomExhausted& error) {
    throw ScenarioError(std::string(error.what()) + " (in frame " +
                        std::to_string(session_->runtime().frame()) + ", " + field + ")");
  }
}

void ScenarioRun::Click(const std::string& handler, std::optional<int> arg,
                        const std::string& field) {
  Runtime& rt = session_->runtime();
  // Captures the name and argument by value because the queued action outlives this call. Without
  // an argument the first button with that handler matches; with one, its argument must be equal
  // too.
  auto find = [&rt, handler, arg]() -> Button* {
    for (Button* button : rt.FindAll<Button>()) {
      if (button->handler == handler && (!arg || button->arg == arg)) return button;
    }
    return nullptr;
  };
  if (find() == nullptr)
    throw ScenarioError(field + ": no button \"" + handler + "\" in the scene");
  // Looked up again when the input is delivered: the scene may have changed by then.
  rt.QueueAction([find] {
    // A button that has gone by delivery is skipped without an error; only the check above reports
    // a missing one.
    if (Button* button = find()) button->Click();
  });
}

void ScenarioRun::Run(const ScenarioStep& step,
                      const std::function<void(const nlohmann::ordered_json&)>& emit) {
  Runtime& rt = session_->runtime();
  using K = ScenarioStep::Kind;
  switch (step.kind) {
    case K::Frames:
      StepFrames(step.frames, step.field);
      break;
    case K::Seconds:
      if (step.seconds.mantissa() > 0) {
        StepFrames(rt.frameTime().FramesFor(step.seconds), step.field);
      }
      break;
    case K::Swipe:
    case K::SwipeAngle:
      // Both ends of the swipe are queued with no frame run between them.
      rt.QueuePress(step.at);
      rt.QueueRelease(step.at + step.offset);
      break;
    case K::Press:
      rt.QueuePress(step.at);
      break;
    case K::Release:
      rt.QueueRelease(step.at);
      break;
    case K::Ok:
      Click("OK", std::nullopt, step.field);
      break;
    case K::Pause:
      Click("PauseGame", std::nullopt, step.field);
      break;
    case K::Button:
      Click(step.text, step.arg, step.field);
      break;
    case K::Advert: {
      LocalAdvertService* service = SceneAdvertService(rt);
      if (service == nullptr) throw ScenarioError(step.field + ": no advert service in the scene");
      service->ScriptOutcome(*ParseAdvertOutcome(step.text));
      break;
    }
    case K::Snapshot:
      emit(Snapshot(step.text));
      break;
  }
}

nlohmann::ordered_json ScenarioRun::Snapshot(const std::string& label) {
  Runtime& rt = session_->runtime();
  nlohmann::ordered_json out;
  out["label"] = label;
  out["frame"] = rt.frame();
  out["time"] = rt.time();
  if (const Board* board = session_->board()) AddBoardFields(out, rt, *board);
  AddFlowFields(out, rt);
  AddLevelFlowFields(out, rt);
  AddMenuFields(out, rt);
  AddExtrasToSnapshot(rt, out);
  out["draws"] = rt.random().drawCount();
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  const auto& log = rt.log().lines();
  for (std::size_t i = logCursor_; i < log.size(); ++i) lines.push_back(log[i].text);
  logCursor_ = log.size();
  out["log"] = lines;
  if (scenario_.trace) {
    nlohmann::ordered_json draws = nlohmann::ordered_json::array();
    const auto& trace = rt.random().trace();
    for (std::size_t i = traceCursor_; i < trace.size(); ++i) {
      const Random::Draw& d = trace[i];
      // The range is written half open: a draw from 0 up to but not including 5 that gave 2 ends
      // in "[0,5) -> 2".
      draws.push_back(d.site + " [" + std::to_string(d.lo) + "," + std::to_string(d.hi) + ") -> " +
                      std::to_string(d.result));
    }
    traceCursor_ = trace.size();
    out["trace"] = draws;
  }
  return out;
}

}  // namespace m3
