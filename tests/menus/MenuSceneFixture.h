#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/MenuScene.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "progress/GameData.h"
#include "services/GameServicesClient.h"

namespace m3::testing {

// A game-services client that records what it is asked.
struct RecordingServices : GameServicesClient {
  std::set<std::string> reportedUnlocked;
  std::vector<std::string> requests;

  bool IsAchievementUnlocked(const std::string& id) const override {
    return reportedUnlocked.contains(id);
  }
  void UnlockAchievement(const std::string& id) override {
    requests.push_back("unlock " + id);
    reportedUnlocked.insert(id);
  }
  void SubmitScore(const std::string& leaderboard, std::int64_t score) override {
    requests.push_back("submit " + leaderboard + " " + std::to_string(score));
  }
};

// The menu scene as shipped, on a headless runtime, with a stand-in level scene to load.
class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = MakeHeadlessRuntime();
    services = std::make_shared<RecordingServices>();
    MenuSceneConfig config;
    config.gameServices = services;
    config.musicClips = {"music1", "music2"};
    RegisterMenuScene(*runtime, config);
    runtime->RegisterScene("SampleScene", [](Runtime&) {});
    runtime->StartFirstScene("Splash");
  }

  GameData& holder() const { return *GameData::gameData; }
  SaveData& record() const { return holder().saveData; }

  // Changes the stored progress, then opens the menu again, as coming back from a level does.
  void ReopenWith(const std::function<void(SaveData&)>& change) {
    change(record());
    runtime->LoadScene("Splash");
    runtime->Step();
    runtime->log().Clear();
  }

  Object& Named(const std::string& name) const {
    Object* found = runtime->FindByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  template <class T>
  T& Get() const {
    T* found = runtime->Find<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Taps the first button with that handler (and argument) that is shown and enabled, as a
  // player would; false when there is none.
  bool Tap(const std::string& handler, std::optional<int> arg = std::nullopt) {
    for (Button* button : runtime->FindAll<Button>()) {
      if (button->handler != handler || (arg && button->arg != arg)) continue;
      if (!button->object().activeInHierarchy() || !button->interactable) continue;
      button->Click();
      return true;
    }
    return false;
  }

  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : runtime->log().lines()) texts.push_back(line.text);
    return texts;
  }

  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<RecordingServices> services;
};

}  // namespace m3::testing
