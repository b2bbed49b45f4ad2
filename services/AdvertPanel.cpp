/*
 * Builds the advert panel and runs its countdown. The template lays out the visible parts as
 * children of the panel, then adds an AdvertPlayer that refers to the countdown label and the bar.
 * On each update the player takes off the elapsed time and redraws. Running out of time and
 * pressing skip both go through End, which destroys the panel's object and hands the outcome to
 * the onEnd callback.
 */
#include "services/AdvertPanel.h"

#include <cmath>
#include <utility>

#include "platform/Runtime.h"
#include "services/LocalAdvertService.h"

namespace m3 {

void AdvertPlayer::Update() {
  // A skip may already have ended the advert; the clock must not run on after that.
  if (ended_) return;
  remainingSeconds -= runtime().deltaTime();
  if (remainingSeconds <= 0.0f) {
    remainingSeconds = 0.0f;
    // Drawn at exactly zero, so the last state is a countdown of 0 and a full bar, even when the
    // frame overshot the end.
    Show();
    End(AdvertOutcome::Finished);
    return;
  }
  Show();
}

void AdvertPlayer::Show() {
  // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once the time is up.
  if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(remainingSeconds)));
  // With 5 seconds in total and 2 left the bar is 0.6 full. A total of zero would divide by zero,
  // so the bar is then left as it is.
  if (progress && totalSeconds > 0.0f)
    progress->fillAmount = 1.0f - remainingSeconds / totalSeconds;
}

void AdvertPlayer::End(AdvertOutcome outcome) {
  if (ended_) return;
  // Set before the callback runs, so a call that comes back into End from there returns at once
  // and one advert gives one outcome.
  ended_ = true;
  runtime().Destroy(object());
  if (onEnd) onEnd(outcome);
}

namespace {

// Above the level's pause screen and every panel of the menu.
constexpr int kAdvertPanelOrder = 30;

Object& Element(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
  Object& o = parent.runtime().CreateEmpty(name, {}, &parent);
  auto& rect = o.Add<UiRect>();
  rect.anchor = anchor;
  rect.offset = offset;
  rect.size = size;
  return o;
}

Label& Text(Object& o, const std::string& text, float fontSize) {
  auto& label = o.Add<Label>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

}  // namespace

Template AdvertPanelTemplate(const std::string& title, float seconds,
                             std::function<void(AdvertOutcome)> onEnd) {
  return {
      LocalAdvertService::kPanelName, {}, [=, onEnd = std::move(onEnd)](Object& panel) {
        auto& rect = panel.Add<UiRect>();
        rect.size = {3000.0f, 3000.0f};
        // The video fills the screen over everything else, and nothing under it can be
        // tapped until it ends.
        rect.stretch = true;
        rect.blocksTouches = true;
        rect.sortingOrder = kAdvertPanelOrder;
        // The overlays' one dim over the level, and the player on a framed panel of its own.
        panel.Add<Image>().color = kOverlayDim;
        panel.Add<PanelMotion>().fadesIn = true;

        const Vec2 centre{0.5f, 0.5f};
        Element(panel, "Frame", centre, {0.0f, 95.0f}, {1000.0f, 1300.0f}).Add<Image>().picture =
            "ui:panel";
        Text(Element(panel, "Title", centre, {0.0f, 620.0f}, {900.0f, 120.0f}), title, 72.0f);
        Object& video = Element(panel, "Video", centre, {0.0f, 100.0f}, {900.0f, 506.0f});
        video.Add<Image>().color = {40, 44, 70, 255};
        Object& bar = Element(panel, "Progress", centre, {0.0f, -200.0f}, {900.0f, 24.0f});
        auto& fill = bar.Add<Image>();
        fill.picture = "ui:bar-fill";
        fill.fillAmount = 0.0f;
        Object& count = Element(panel, "Countdown", centre, {0.0f, 100.0f}, {300.0f, 200.0f});
        Text(count, "", 160.0f);

        Object& skip = Element(panel, "Skip", centre, {0.0f, -420.0f}, {420.0f, 140.0f});
        skip.Add<Image>().picture = "ui:button";
        Text(skip, "Skip", 56.0f);
        auto& player = panel.Add<AdvertPlayer>();
        player.totalSeconds = seconds;
        player.remainingSeconds = seconds;
        player.countdown = count.GetRef<Label>();
        player.progress = bar.GetRef<Image>();
        // Copied, since the builder keeps its own callback and can be run again for another panel.
        player.onEnd = onEnd;
        auto& button = skip.Add<Button>();
        button.handler = LocalAdvertService::kSkipHandler;
        // The click goes through a reference that is checked first, so a press after the player
        // has gone does nothing.
        Ref<AdvertPlayer> playing = panel.GetRef<AdvertPlayer>();
        button.onClick = [playing] {
          if (playing) playing->Skip();
        };
      }};
}

}  // namespace m3
