/*
 * Keeps the attempt's score and passes each increase on to the running total, the leaderboard, the
 * stars, the level's best and the bar. The stars are counted before the best is recorded and the
 * label coloured, because both of those steps read numberStars. The label's text is not touched by
 * an increase; Update brings it in line when it next runs.
 */
#include "flow/ScoreManager.h"

#include <string>

#include "board/Board.h"
#include "flow/ProgressAccess.h"
#include "platform/Runtime.h"
#include "platform/Saturating.h"
#include "platform/SceneLookup.h"
#include "progress/GameData.h"
#include "services/GameServicesManager.h"

namespace m3 {

void ScoreManager::Start() {
  // Looked up: the reporter is built by the menu and outlives it, so no level hands it over.
  gameServicesManager = FindRef<GameServicesManager>(runtime());
  gameData = GameData::gameData;
  UpdateBar();
}

void ScoreManager::Update() {
  Label* text = scoreText.get();
  if (text == nullptr) return;
  // The text is made again only when the score or the label has changed since.
  if (shown_ && score == shownScore_ && text->text == shownText_) return;
  shown_ = true;
  shownScore_ = score;
  shownText_ = std::to_string(score);
  text->text = shownText_;
}

void ScoreManager::IncreaseScore(int amountToIncrease) {
  score = SaturatingAdd(score, amountToIncrease);
  if (GameData* holder = gameData.get()) {
    // The total takes the increase, not the new score: going from 100 to 160 adds 60.
    const int total = AddToTotalScore(*holder, amountToIncrease);
    if (GameServicesManager* services = gameServicesManager.get()) services->Leaderboard(total);
  }
  if (scoreBar && animator) animator->SetTrigger("Score Change Scale");
  CountStars();
  RecordProgress();
  UpdateBar();
}

void ScoreManager::CountStars() {
  if (!board) return;
  const auto& thresholds = board->scoreGoals;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    // A threshold has to be passed, not just reached, and this loop never takes a star back. With
    // thresholds 100, 200 and 300, a score of 250 raises numberStars from 0 to 1 at i = 0 and to 2
    // at i = 1, and i = 2 adds nothing.
    if (score > thresholds[i] && numberStars < static_cast<int>(i) + 1) ++numberStars;
  }
}

void ScoreManager::RecordProgress() {
  GameData* holder = gameData.get();
  if (!holder) return;
  const int level = board ? board->level : -1;
  // The once-only flag is tested last, so the best is recorded on each call and only the warning
  // is held back. Without a board the first test fails and the -1 is never used as an index.
  if (board && !RecordBestOfLevel(*holder, level, score, numberStars) && !reportedMissingEntry_) {
    reportedMissingEntry_ = true;
    runtime().log().Warning("Progress has no entry for level index " + std::to_string(level) +
                            ": its best score and stars are not kept");
  }
  SaveProgress(*holder);
}

void ScoreManager::UpdateBar() {
  if (!board || !scoreBar) return;
  const auto& thresholds = board->scoreGoals;
  // This test also keeps a zero divisor out of the division below.
  if (thresholds.empty() || thresholds.back() <= 0) {
    // A level without a positive top threshold has nothing to fill towards.
    scoreBar->fillAmount = score > 0 ? 1.0f : 0.0f;
  } else {
    // The last threshold is a full bar: with 300 there, a score of 150 fills half of it.
    const float fill = static_cast<float>(score) / static_cast<float>(thresholds.back());
    scoreBar->fillAmount = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
  }
  MakeDifferentColor();
}

void ScoreManager::MakeDifferentColor() {
  Label* text = scoreText.get();
  if (!text) return;
  // With no stars yet, the label keeps the colour it has.
  switch (numberStars) {
    case 1:
      text->color = kOneStarColor;
      break;
    case 2:
      text->color = kTwoStarsColor;
      break;
    case 3:
      text->color = kThreeStarsColor;
      break;
    default:
      break;
  }
}

}  // namespace m3
