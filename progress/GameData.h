#pragma once

#include <filesystem>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "progress/SaveData.h"
#include "progress/SaveDataFormat.h"

namespace m3 {

// The progress holder: owns the run's one SaveData record, loads it from the save file when it is
// created and writes the whole record back whenever any part of the game asks. The first holder
// outlives every scene load; a duplicate that arrives with a reloaded menu removes itself.
class GameData : public Component {
 public:
  // The one surviving holder, or empty. Components find progress here, never by a search, which
  // could meet a duplicate on its way out.
  static Ref<GameData> gameData;

  SaveData saveData;
  // Written to and read back from the preference keys of the same names; nothing sets them.
  int isActive = 0;
  int highScores = 0;
  int stars = 0;

  // Authored: the library name written into the file (the .NET assembly that would read it).
  std::string libraryName = std::string(kDefaultSaveLibrary);
  // Authored: keep the record in memory only (scripted runs); saves are logged, nothing is
  // written or read.
  bool inMemory = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Writes the whole record. "Saved" is logged at once; the file is written at the end of the
  // frame, once however many saves the frame asked for.
  void Save();
  // Reads the record from the save file, or makes a usable one.
  void Load();

  [[nodiscard]] std::filesystem::path saveFile() const;
};

// The holder's object, as the menu scene places it.
Template GameDataTemplate(bool inMemory = false);

}  // namespace m3
