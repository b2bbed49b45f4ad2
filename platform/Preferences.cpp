/*
 * Keeps integer settings by key in a map, with a second store that mirrors the map to a JSON file.
 * Building the file store reads the file once through Load and ParsePreferences; after that,
 * lookups are answered from the map. SetInt and DeleteKey change the map first and then have Store
 * write the whole of it out again. Read and write failures end as log warnings, so the caller
 * carries on with what is in memory.
 */
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/CappedRead.h"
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
  // Setting the value already held costs no file write; a new key is written even when its value
  // is 0.
  if (found != values_.end() && found->second == value) return;
  MemoryPreferences::SetInt(key, value);
  Store();
}

void FilePreferences::DeleteKey(const std::string& key) {
  if (!values_.contains(key)) return;
  MemoryPreferences::DeleteKey(key);
  Store();
}

PreferencesText ParsePreferences(const std::string& text) {
  PreferencesText result;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    result.damaged = true;
    return result;
  }
  // Text such as `[1]` or `7` parses without an exception but has no keys, so it counts as damaged
  // too.
  if (!root.is_object()) {
    result.damaged = true;
    return result;
  }
  for (const auto& [key, value] : root.items()) {
    // Read as signed, a value past the largest signed 64-bit integer would wrap to a negative.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= INT32_MAX
                          : value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                                value.get<std::int64_t>() <= INT32_MAX;
    // 3000000000 is read as unsigned and is past INT32_MAX, so it is ignored; -5 is signed and in
    // range, so it is kept; 1.0 is no integer in either branch, so it is ignored.
    if (fits) {
      result.values[key] = value.get<int>();
    } else {
      result.ignored.push_back("key \"" + key + "\" holds " + value.dump() +
                               ", not an integer that fits; ignored");
    }
  }
  return result;
}

void FilePreferences::Load() {
  const std::string name = file_.filename().string();
  CappedRead read = ReadFileCapped(file_, kSmallFileLimit);
  if (read.outcome == CappedRead::Outcome::absent) return;
  if (!read.ok()) {
    log_.Warning("Preferences: cannot read " + name + " (" + read.error + "); starting empty");
    return;
  }
  PreferencesText parsed = ParsePreferences(read.bytes);
  if (parsed.damaged) {
    // The copy must be made here: the next Store replaces the file, and the damaged text with it.
    const auto kept = KeepAside(file_, "unreadable");
    std::error_code ec;
    const bool keptIt = !kept.empty() && std::filesystem::exists(kept, ec);
    log_.Warning("Preferences: " + name + " is damaged; starting empty" +
                 (keptIt ? " (kept as " + kept.filename().string() + ")"
                         : " (it could not be copied aside)"));
    return;
  }
  values_ = std::move(parsed.values);
  for (const std::string& line : parsed.ignored) log_.Warning("Preferences: " + line);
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
