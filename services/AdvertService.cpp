/*
 * Keeps the listener list behind an advert service, clearing out dead entries whenever a listener
 * is removed or the live ones are asked for.
 */
#include "services/AdvertService.h"

#include <algorithm>

namespace m3 {

void AdvertListeners::Add(Ref<AdvertListener> listener) {
  if (!listener) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void AdvertListeners::Remove(const AdvertListener* listener) {
  std::erase_if(listeners_,
                [listener](const Ref<AdvertListener>& l) { return !l || l.get() == listener; });
}

std::vector<AdvertListener*> AdvertListeners::Live() {
  std::erase_if(listeners_, [](const Ref<AdvertListener>& l) { return !l; });
  // A separate list, so a listener that adds or removes itself while being called does not disturb
  // the caller's loop.
  std::vector<AdvertListener*> live;
  live.reserve(listeners_.size());
  for (const auto& l : listeners_) live.push_back(l.get());
  return live;
}

}  // namespace m3
