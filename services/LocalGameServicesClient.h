#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "services/GameServicesClient.h"

namespace m3 {

class Log;

// Our stand-in for a store's game services: it keeps the unlocked achievements and the best score
// submitted to each leaderboard, in memory or in a small JSON file that is rewritten atomically on
// every change. A damaged file is reported, kept aside and replaced by an empty record.
class LocalGameServicesClient final : public GameServicesClient {
 public:
  static constexpr const char* kFileName = "game-services.json";

  // Nothing is stored on disk.
  LocalGameServicesClient() = default;
  // `log` must outlive the client.
  LocalGameServicesClient(std::filesystem::path file, Log& log);

  [[nodiscard]] bool IsAchievementUnlocked(const std::string& id) const override;
  void UnlockAchievement(const std::string& id) override;
  void SubmitScore(const std::string& leaderboard, std::int64_t score) override;
  [[nodiscard]] std::optional<std::int64_t> BestScore(
      const std::string& leaderboard) const override;

  [[nodiscard]] const std::set<std::string>& unlocked() const { return unlocked_; }

 private:
  void Load();
  void Store();

  std::filesystem::path file_;
  Log* log_ = nullptr;
  std::set<std::string> unlocked_;
  std::map<std::string, std::int64_t> best_;
};

class Runtime;

// The stand-in client kept in the runtime's data directory.
std::shared_ptr<LocalGameServicesClient> MakeLocalGameServicesClient(Runtime& runtime);

}  // namespace m3
