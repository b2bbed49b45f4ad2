/*
 * Gathers the level flow's reads and writes of the progress record. The functions that change it
 * do not save it, so a caller follows them with SaveProgress.
 */
#include "flow/ProgressAccess.h"

#include "platform/Saturating.h"
#include "progress/GameData.h"
#include "progress/SaveData.h"

namespace m3 {

bool UnlockLevel(GameData& gameData, int index) {
  SetLevelUnlocked(gameData.saveData, index, true);
  // The flag is read back to learn whether the write took effect.
  return LevelUnlocked(gameData.saveData, index);
}

int AddToTotalScore(GameData& gameData, int amount) {
  // The total only ever grows; wrapping past the largest int would turn it negative.
  auto& total = gameData.saveData.totalScore;
  total = SaturatingAdd(total, amount);
  return total;
}

bool RecordBestOfLevel(GameData& gameData, int level, int score, int stars) {
  SaveData& record = gameData.saveData;
  if (level < 0 || level >= kSaveDataLevels) return false;
  // Score and stars are raised independently, so the stored pair may come from two different
  // attempts.
  if (score > HighScoreAt(record, level)) SetHighScoreAt(record, level, score);
  if (stars > StarsAt(record, level)) SetStarsAt(record, level, stars);
  return true;
}

void SaveProgress(GameData& gameData) { gameData.Save(); }

std::vector<bool> UnlockedLevels(const GameData& gameData) {
  // A record without the array gives an empty list.
  return gameData.saveData.isActive.value_or(std::vector<bool>{});
}

}  // namespace m3
