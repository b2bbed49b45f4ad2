/*
 * Writes the client's achievement states and best score into the panel's labels. Refresh does the
 * work at start, on each update and on opening, and reads the client afresh each time.
 */
#include "services/GameServicesPanel.h"

#include <array>
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

namespace m3 {

void GameServicesPanel::Refresh() {
  const std::array<std::pair<const char*, const std::string*>, 4> achievements = {{
      {"Level 10", &ids.level10},
      {"Level 50", &ids.level50},
      {"Level 100", &ids.level100},
      {"Level 150", &ids.level150},
  }};
  // Stops at the end of the shorter list, so a panel wired with two labels shows levels 10 and 50
  // only. Labels are matched by position, so their order matters.
  for (std::size_t i = 0; i < achievements.size() && i < achievementTexts.size(); ++i) {
    if (!achievementTexts[i]) continue;
    // Without a client every achievement reads as locked, and the score below as "none".
    const bool unlocked = client && client->IsAchievementUnlocked(*achievements[i].second);
    achievementTexts[i]->text =
        std::string(achievements[i].first) + (unlocked ? ": unlocked" : ": locked");
  }
  if (scoreText) {
    const auto best = client ? client->BestScore(ids.totalScore) : std::nullopt;
    scoreText->text = "Best total score: " + (best ? std::to_string(*best) : std::string("none"));
  }
}

void GameServicesPanel::OpenGameServices() {
  object().SetActive(true);
  if (auto* animator = object().Get<Animator>()) animator->SetTrigger("Open");
  Refresh();
}

void GameServicesPanel::CloseGameServices() { object().SetActive(false); }

}  // namespace m3
