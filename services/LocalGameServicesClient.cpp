/*
 * Keeps unlocked achievements and best scores in memory and mirrors them to one JSON file. The
 * file is read once, during construction; afterwards questions are answered from memory, and a
 * call that really changes the record rewrites the whole file. With an empty path the same calls
 * work but nothing is stored. Trouble with reading or writing becomes a warning in the log, and
 * the client carries on with what it holds in memory.
 */
#include "services/LocalGameServicesClient.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace m3 {
namespace {

const char* kAchievements = "achievements";
const char* kLeaderboards = "leaderboards";

}  // namespace

LocalGameServicesClient::LocalGameServicesClient(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {
  Load();
}

bool LocalGameServicesClient::IsAchievementUnlocked(const std::string& id) const {
  return unlocked_.contains(id);
}

void LocalGameServicesClient::UnlockAchievement(const std::string& id) {
  // Inserting an id already held reports false, so a repeated unlock costs no write.
  if (unlocked_.insert(id).second) Store();
}

void LocalGameServicesClient::SubmitScore(const std::string& leaderboard, std::int64_t score) {
  // A first score is kept whatever its value, even zero or below. With 500 on record, 400 and 500
  // return without a write and 501 replaces it.
  auto [entry, inserted] = best_.try_emplace(leaderboard, score);
  if (!inserted) {
    if (score <= entry->second) return;
    entry->second = score;
  }
  Store();
}

std::optional<std::int64_t> LocalGameServicesClient::BestScore(
    const std::string& leaderboard) const {
  auto found = best_.find(leaderboard);
  if (found == best_.end()) return std::nullopt;
  return found->second;
}

void LocalGameServicesClient::Load() {
  std::error_code ec;
  // No file yet is the normal first run and is not logged. The error_code overload does not throw;
  // a failed check also counts as absent.
  if (!std::filesystem::exists(file_, ec)) return;
  const std::string name = file_.filename().string();
  std::string text;
  if (!ReadWholeFile(file_, text)) {
    log_->Warning("Game services: cannot read " + name + "; starting with nothing unlocked");
    return;
  }
  // The last argument turns a syntax error into a discarded value instead of an exception.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  // The object test must come before value(), which throws on other kinds of JSON. A missing key
  // takes its empty default, so {} is usable.
  const bool usable = !root.is_discarded() && root.is_object() &&
                      root.value(kAchievements, nlohmann::json::array()).is_array() &&
                      root.value(kLeaderboards, nlohmann::json::object()).is_object();
  if (!usable) {
    const auto kept = KeepAside(file_, "unreadable");
    log_->Warning("Game services: " + name +
                  " is damaged; starting with nothing unlocked (kept as " +
                  kept.filename().string() + ")");
    return;
  }
  const nlohmann::json achievements = root.value(kAchievements, nlohmann::json::array());
  const nlohmann::json leaderboards = root.value(kLeaderboards, nlohmann::json::object());
  for (const auto& id : achievements) {
    if (id.is_string()) {
      unlocked_.insert(id.get<std::string>());
    } else {
      log_->Warning("Game services: achievement entry " + id.dump() + " is not a name; ignored");
    }
  }
  for (const auto& [board, score] : leaderboards.items()) {
    // 1200 is taken; 1200.5 and "1200" are logged and skipped without losing the other boards.
    if (score.is_number_integer()) {
      best_[board] = score.get<std::int64_t>();
    } else {
      log_->Warning("Game services: score of \"" + board + "\" is " + score.dump() +
                    ", not a whole number; ignored");
    }
  }
}

void LocalGameServicesClient::Store() {
  if (file_.empty()) return;
  // The set becomes an array and the map an object, the shapes Load insists on. Entries Load
  // skipped are not in memory, so this write drops them.
  nlohmann::json root = {{kAchievements, unlocked_}, {kLeaderboards, best_}};
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(file_, root.dump(2) + "\n", error)) {
    log_->Warning("Game services: cannot write " + file_.filename().string() + ": " + error);
  }
}

std::shared_ptr<LocalGameServicesClient> MakeLocalGameServicesClient(Runtime& runtime) {
  return std::make_shared<LocalGameServicesClient>(
      runtime.dataDirectory().File(LocalGameServicesClient::kFileName), runtime.log());
}

}  // namespace m3
