#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "services/AdvertService.h"

namespace m3 {

// Plays the stand-in service's "video": counts its seconds down on a label, fills a bar as it
// goes, and ends once, either when the time is up or when the skip button is pressed.
class AdvertPlayer final : public Component {
 public:
  float remainingSeconds = 5.0f;
  float totalSeconds = 5.0f;
  Ref<Label> countdown;
  Ref<Image> progress;
  std::function<void(AdvertOutcome)> onEnd;

  void Start() override { Show(); }
  void Update() override;
  void Skip() { End(AdvertOutcome::Skipped); }
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  void Show();
  void End(AdvertOutcome outcome);
  bool ended_ = false;
};

// The full-screen panel: a dark backdrop, a title, the "video" area with its bar, the countdown
// and the skip button (handler "SkipAdvert").
Template AdvertPanelTemplate(const std::string& title, float seconds,
                             std::function<void(AdvertOutcome)> onEnd);

}  // namespace m3
