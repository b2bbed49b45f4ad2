#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/ScoreManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// The three stars beside the score: filled as the attempt earns them.
struct StarRow : Component {
  std::vector<Ref<Image>> stars;
  Ref<ScoreManager> scoreManager;

  void Update() override {
    const ScoreManager* score = scoreManager.get();
    if (!score) return;
    // Only this row sets its stars' pictures: with the same count of stars earned they stand.
    if (score->numberStars == shownStars_ && stars.size() == shownOf_) return;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      if (Image* star = stars[i].get()) {
        const std::string_view picture =
            static_cast<int>(i) < score->numberStars ? "ui:star" : "ui:star-empty";
        if (star->picture != picture) star->picture = picture;
      }
    }
    shownStars_ = score->numberStars;
    shownOf_ = stars.size();
  }

 private:
  int shownStars_ = -1;  // the count of stars earned when the pictures were last set
  std::size_t shownOf_ = 0;
};

// The attempt's score repeated where the player looks at the end of the level.
struct ScoreEcho : Component {
  Ref<Label> text;
  Ref<ScoreManager> scoreManager;

  void Update() override {
    const ScoreManager* score = scoreManager.get();
    if (Label* label = text.get(); label && score) label->text = std::to_string(score->score);
  }
};

// Spreads the goal panels the goal manager adds to a container evenly across it.
struct GoalRowLayout : Component {
  float spacing = 190.0f;

  void Update() override {
    // The panels as last seen, each with its rectangle (found once: components stay). While
    // the list of children has not changed, the kept panels are the children.
    if (!seenAny_ || object().childChanges() != seenChanges_) LookAtPanels();
    const std::size_t count = seen_.size();
    if (count == 0) return;
    const float first = -0.5f * spacing * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      Seen& s = seen_[i];
      if (s.rect == nullptr) s.rect = s.panel->Get<UiRect>();
      if (s.rect != nullptr) s.rect->offset = {first + spacing * static_cast<float>(i), 0.0f};
    }
  }

 private:
  void LookAtPanels() {
    std::size_t count = 0;
    bool same = true;
    object().ForEachChild([&](Object& panel) {
      // The same live object holds the same handle: no need to look the kept one up.
      const ObjectTable::Handle kept =
          count < seen_.size() ? seen_[count].panel.owner() : ObjectTable::Handle{};
      const ObjectTable::Handle handle = panel.handle();
      same = same && kept.index == handle.index && kept.generation == handle.generation;
      ++count;
    });
    if (!same || count != seen_.size()) {
      seen_.clear();
      object().ForEachChild([&](Object& panel) { seen_.push_back({panel.ref(), nullptr}); });
    }
    seenChanges_ = object().childChanges();
    seenAny_ = true;
  }

  struct Seen {
    ObjectRef panel;
    UiRect* rect;
  };
  std::vector<Seen> seen_;
  std::uint64_t seenChanges_ = 0;
  bool seenAny_ = false;
};

}  // namespace m3
