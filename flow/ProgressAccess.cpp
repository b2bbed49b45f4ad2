#include "flow/ProgressAccess.h"

#include <cstddef>

#include "progress/GameData.h"

namespace m3 {
namespace {

template <class Array>
bool Holds(const Array& array, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < array.size();
}

}  // namespace

bool UnlockLevel(GameData& gameData, int index) {
  auto& isActive = gameData.saveData.isActive;
  if (!Holds(isActive, index)) return false;
  isActive[static_cast<std::size_t>(index)] = true;
  return true;
}

int AddToTotalScore(GameData& gameData, int amount) {
  // The total only ever grows; wrapping past the largest int would turn it negative.
  auto& total = gameData.saveData.totalScore;
  const long long sum = static_cast<long long>(total) + amount;
  total = sum > 2147483647LL ? 2147483647 : static_cast<int>(sum);
  return total;
}

bool RecordBestOfLevel(GameData& gameData, int level, int score, int stars) {
  auto& record = gameData.saveData;
  if (!Holds(record.highScores, level) || !Holds(record.stars, level)) return false;
  const auto at = static_cast<std::size_t>(level);
  if (score > record.highScores[at]) record.highScores[at] = score;
  if (stars > record.stars[at]) record.stars[at] = stars;
  return true;
}

void SaveProgress(GameData& gameData) { gameData.Save(); }

const std::vector<bool>& UnlockedLevels(const GameData& gameData) {
  return gameData.saveData.isActive;
}

}  // namespace m3
