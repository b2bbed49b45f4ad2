/*
 * Answers advert requests locally, by playing a panel or by reporting a scripted or failed
 * outcome. Both Show forms lead to Request, which checks in turn for initialisation, failure mode,
 * an advert already showing and a scripted outcome before it creates a panel. Every answer leaves
 * through Deliver, which queues it on the runtime instead of calling listeners from inside the
 * request. Initialize has to come first; a request made before it is answered with an error and a
 * failed finish.
 */
#include "services/LocalAdvertService.h"

#include "platform/Runtime.h"
#include "services/AdvertPanel.h"
#include "services/AdvertSettings.h"

namespace m3 {
namespace {

// The placement a request without one is shown under.
constexpr const char* kDefaultPlacement = "video";

}  // namespace

LocalAdvertService::LocalAdvertService(Runtime& runtime, Options options)
    : runtime_(runtime), options_(options) {}

void LocalAdvertService::AddListener(Ref<AdvertListener> listener) { listeners_.Add(listener); }

void LocalAdvertService::Initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  // Later calls still replace the identifier and the test mode, which picks the title of the next
  // panel, but the ready event is queued by the first call only.
  if (initialized_) return;
  initialized_ = true;
  Deliver([](AdvertListener& l) { l.OnAdvertReady(kRewardedPlacement); });
}

void LocalAdvertService::Show() { Request(kDefaultPlacement); }

void LocalAdvertService::Show(const std::string& placement) { Request(placement); }

void LocalAdvertService::Request(const std::string& placement) {
  lastPlacement_ = placement;
  if (!initialized_) {
    Fail(placement, "The advertising service was asked for an advert before it was initialised");
    return;
  }
  if (failing_) {
    Fail(placement, "No advert could be loaded");
    return;
  }
  // Unlike the two refusals above, this one sends an error without a finished event.
  if (panel_) {
    // One advert at a time, as a real service plays them; the one showing carries on.
    Deliver([](AdvertListener& l) { l.OnAdvertError("An advert is already showing"); });
    return;
  }
  // Counts the requests that get this far, a scripted failure included, but none of those refused
  // above.
  ++shown_;
  if (!scripted_.empty()) {
    // Each scripted outcome serves one request: with Finished and then Skipped queued, the first
    // two requests report those and the third plays a panel.
    const AdvertOutcome outcome = scripted_.front();
    scripted_.pop_front();
    if (outcome == AdvertOutcome::Failed) {
      Fail(placement, "No advert could be loaded");
    } else {
      Deliver([placement](AdvertListener& l) { l.OnAdvertStarted(placement); });
      Finish(placement, outcome);
    }
    return;
  }
  Deliver([placement](AdvertListener& l) { l.OnAdvertStarted(placement); });
  // Held weakly by the panel's callback, so an open panel does not keep the service alive. If the
  // service has gone by the end, nothing is reported.
  std::weak_ptr<LocalAdvertService> self = weak_from_this();
  const std::string title = testMode_ ? "Test advert" : "Advert";
  panel_ = runtime_
               .Create(AdvertPanelTemplate(title, options_.videoSeconds,
                                           [self, placement](AdvertOutcome outcome) {
                                             if (auto service = self.lock()) {
                                               service->Finish(placement, outcome);
                                             }
                                           }),
                       {})
               .ref();
}

void LocalAdvertService::Fail(const std::string& placement, const std::string& message) {
  // Two events are queued, so a listener that overrides only OnAdvertFinished still learns of the
  // failure.
  Deliver([message](AdvertListener& l) { l.OnAdvertError(message); });
  Finish(placement, AdvertOutcome::Failed);
}

void LocalAdvertService::Finish(const std::string& placement, AdvertOutcome outcome) {
  Deliver([placement, outcome](AdvertListener& l) { l.OnAdvertFinished(placement, outcome); });
}

void LocalAdvertService::Deliver(std::function<void(AdvertListener&)> event) {
  // The list is read when the event arrives, not when it is sent: a listener whose scene went in
  // between is no longer on it.
  std::weak_ptr<LocalAdvertService> self = weak_from_this();
  runtime_.QueueAction([self, event = std::move(event)] {
    // Holding the service here keeps it and its list alive through the loop, even if a listener
    // gives up the last other reference.
    auto service = self.lock();
    if (!service) return;
    for (AdvertListener* listener : service->listeners_.Live()) event(*listener);
  });
}

// Shared ownership is required: without it weak_from_this is empty, and Deliver would drop every
// event.
std::shared_ptr<LocalAdvertService> MakeLocalAdvertService(Runtime& runtime,
                                                           LocalAdvertService::Options options) {
  return std::make_shared<LocalAdvertService>(runtime, options);
}

}  // namespace m3
