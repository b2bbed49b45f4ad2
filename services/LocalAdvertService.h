#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "services/AdvertService.h"

namespace m3 {

class Runtime;

// Our stand-in for an advertising service on a machine without one. Each advert is a full-screen
// panel that plays a short "video" (a filling bar and a countdown) with a skip button, and then
// reports finished or skipped. For tests and scripted runs it can instead report a given outcome
// for the next advert without showing anything, or fail every request.
//
// Every event is queued as input, so it arrives in the input phase of a later frame, as a real
// service's callback would: the outcome of an advert shown in frame F arrives in frame F + 1
// (scripted) or in the frame after the panel closed.
//
// Made with std::make_shared (MakeLocalAdvertService): queued events hold the service weakly, so
// one that has gone sends nothing.
class LocalAdvertService final : public AdvertService,
                                 public std::enable_shared_from_this<LocalAdvertService> {
 public:
  struct Options {
    float videoSeconds = 5.0f;
  };
  static constexpr const char* kPanelName = "AdvertPanel";
  static constexpr const char* kSkipHandler = "SkipAdvert";

  LocalAdvertService(Runtime& runtime, Options options);
  explicit LocalAdvertService(Runtime& runtime) : LocalAdvertService(runtime, Options{}) {}

  void AddListener(Ref<AdvertListener> listener) override;
  void RemoveListener(const AdvertListener* listener) override { listeners_.Remove(listener); }
  void Initialize(const std::string& gameId, bool testMode) override;
  void Show() override;
  void Show(const std::string& placement) override;

  // The next advert shown reports this outcome at once, without a panel. Several are used in
  // order.
  void ScriptOutcome(AdvertOutcome outcome) { scripted_.push_back(outcome); }
  // Failure mode: every request is answered with an error and a failed finish.
  void SetFailing(bool failing) { failing_ = failing; }

  [[nodiscard]] bool initialized() const { return initialized_; }
  [[nodiscard]] const std::string& gameId() const { return gameId_; }
  [[nodiscard]] bool testMode() const { return testMode_; }
  [[nodiscard]] int shown() const { return shown_; }
  [[nodiscard]] const std::string& lastPlacement() const { return lastPlacement_; }
  // The panel of the advert being played, if any.
  [[nodiscard]] Object* panel() const { return panel_.get(); }

 private:
  void Request(const std::string& placement);
  void Fail(const std::string& placement, const std::string& message);
  void Finish(const std::string& placement, AdvertOutcome outcome);
  // Sends to every listener still alive when the event is delivered.
  void Deliver(std::function<void(AdvertListener&)> event);

  Runtime& runtime_;
  Options options_;
  AdvertListeners listeners_;
  std::deque<AdvertOutcome> scripted_;
  bool failing_ = false;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  int shown_ = 0;
  std::string lastPlacement_;
  ObjectRef panel_;
};

std::shared_ptr<LocalAdvertService> MakeLocalAdvertService(
    Runtime& runtime, LocalAdvertService::Options options = {});

}  // namespace m3
