#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"

namespace m3 {

enum class AdvertOutcome { Failed, Skipped, Finished };

// What the advertising service tells the game. Events arrive on the game thread, in the input
// phase of a frame after the request that caused them.
class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnAdvertReady(const std::string& /*placement*/) {}
  virtual void OnAdvertError(const std::string& /*message*/) {}
  virtual void OnAdvertStarted(const std::string& /*placement*/) {}
  virtual void OnAdvertFinished(const std::string& placement, AdvertOutcome outcome) = 0;
};

// The outside service that shows adverts. The game only initialises it, asks it to show one and
// listens for the outcome; what the adverts are and how they are fetched is the service's
// business.
class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // Listeners are components and are held weakly: once a listener's object is gone (its scene
  // was left) it hears nothing more, even from an advert it asked for itself.
  virtual void AddListener(Ref<AdvertListener> listener) = 0;
  // Listeners take themselves off when their object goes.
  virtual void RemoveListener(const AdvertListener* listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // The default placement (an interstitial advert).
  virtual void Show() = 0;
  virtual void Show(const std::string& placement) = 0;
};

// The listener list every service keeps: adding twice keeps one entry, and entries whose
// component has gone are dropped before anything is sent.
class AdvertListeners {
 public:
  void Add(Ref<AdvertListener> listener);
  void Remove(const AdvertListener* listener);
  // The listeners that are still alive, in the order they were added.
  [[nodiscard]] std::vector<AdvertListener*> Live();

 private:
  std::vector<Ref<AdvertListener>> listeners_;
};

}  // namespace m3
