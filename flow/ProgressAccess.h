#pragma once

#include <vector>

namespace m3 {

class GameData;

// The level flow's writes into the progress record. A record read from an old or foreign file may
// hold short or absent arrays: they grow to take a level the record is sized for, and a level
// index beyond that is never written.

// Unlocks level `index`; false when the record cannot hold it.
bool UnlockLevel(GameData& gameData, int index);
// Adds to the total score and answers the new total.
int AddToTotalScore(GameData& gameData, int amount);
// Raises the stored best score and star count of `level` where these are higher; false when the
// record cannot hold the level, so the caller can say so.
bool RecordBestOfLevel(GameData& gameData, int level, int score, int stars);
void SaveProgress(GameData& gameData);
// The unlocked flags, for the milestone check.
[[nodiscard]] std::vector<bool> UnlockedLevels(const GameData& gameData);

}  // namespace m3
