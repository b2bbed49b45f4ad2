#include "progress/GameData.h"

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "progress/PreferenceKeys.h"
#include "progress/SaveFile.h"

namespace m3 {

Ref<GameData> GameData::gameData;

void GameData::Awake() {
  if (!gameData) {
    runtime().KeepAcrossLoads(object());
    gameData = RefTo(this);
  } else {
    runtime().Destroy(object());
  }
  Load();
  SetLevelUnlocked(saveData, 0, true);
}

void GameData::Start() {
  Preferences& preferences = runtime().preferences();
  preferences.SetInt(prefs::kIsActive, isActive);
  preferences.SetInt(prefs::kHighScores, highScores);
  preferences.SetInt(prefs::kStars, stars);
  if (preferences.HasKey(prefs::kIsActive)) isActive = preferences.GetInt(prefs::kIsActive);
  if (preferences.HasKey(prefs::kHighScores)) highScores = preferences.GetInt(prefs::kHighScores);
  if (preferences.HasKey(prefs::kStars)) stars = preferences.GetInt(prefs::kStars);
}

void GameData::OnDestroy() { Save(); }

// Phones stop an app in the background without telling it it quits: this is the last sure moment.
void GameData::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameData::OnApplicationQuit() { Save(); }

std::filesystem::path GameData::saveFile() const { return SaveFilePath(runtime().dataDirectory()); }

void GameData::Save() {
  runtime().log().Info("Saved");
  if (inMemory) return;
  // Every cleared piece saves: the record as it is now is kept, and written out once a frame.
  WriteSaveFileAtEndOfFrame(runtime(), saveFile(), [data = saveData, library = libraryName] {
    return WriteSaveData(data, library);
  });
}

void GameData::Load() {
  saveData = inMemory ? NewSaveData() : LoadSaveFile(saveFile(), runtime().log());
}

Template GameDataTemplate(bool inMemory) {
  return {"GameData", {}, [inMemory](Object& o) { o.Add<GameData>().inMemory = inMemory; }};
}

}  // namespace m3
