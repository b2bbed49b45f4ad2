#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace m3 {

// The outside service that keeps achievements and leaderboards. The game relies only on the first
// three operations and never looks at the outcome of a request; sign-in, storage and display are
// the client's business.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // True once unlocked, as far as the client knows.
  [[nodiscard]] virtual bool IsAchievementUnlocked(const std::string& id) const = 0;
  virtual void UnlockAchievement(const std::string& id) = 0;
  virtual void SubmitScore(const std::string& leaderboard, std::int64_t score) = 0;

  // For a screen that shows what the client holds; a real service may know nothing here.
  [[nodiscard]] virtual std::optional<std::int64_t> BestScore(
      const std::string& /*leaderboard*/) const {
    return std::nullopt;
  }
};

}  // namespace m3
