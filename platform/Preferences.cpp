#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace m3 {

bool MemoryPreferences::HasKey(const std::string& key) const { return values_.contains(key); }

int MemoryPreferences::GetInt(const std::string& key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void MemoryPreferences::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryPreferences::DeleteKey(const std::string& key) { values_.erase(key); }

FilePreferences::FilePreferences(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void FilePreferences::SetInt(const std::string& key, int value) {
  auto found = values_.find(key);
  if (found != values_.end() && found->second == value) return;
  MemoryPreferences::SetInt(key, value);
  Store();
}

void FilePreferences::DeleteKey(const std::string& key) {
  if (!values_.contains(key)) return;
  MemoryPreferences::DeleteKey(key);
  Store();
}

void FilePreferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string text;
  if (!ReadWholeFile(file_, text)) {
    log_.Warning("Preferences: cannot read " + file_.filename().string() + "; starting empty");
    return;
  }
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    const auto kept = KeepAside(file_, "unreadable");
    log_.Warning("Preferences: " + file_.filename().string() +
                 " is damaged; starting empty (kept as " + kept.filename().string() + ")");
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
        value.get<std::int64_t>() <= INT32_MAX) {
      values_[key] = value.get<int>();
    } else {
      log_.Warning("Preferences: key \"" + key + "\" holds " + value.dump() +
                   ", not an integer; ignored");
    }
  }
}

void FilePreferences::Store() {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(file_, root.dump(2) + "\n", error)) {
    log_.Warning("Preferences: cannot write " + file_.filename().string() + ": " + error);
  }
}

}  // namespace m3
