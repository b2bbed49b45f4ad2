#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace m3 {

class Log;

// The integer key-value store ("Current Level", "Sound", ...).
class Preferences {
 public:
  virtual ~Preferences() = default;
  [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
  // The stored value, or `fallback` when the key is absent.
  [[nodiscard]] virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  [[nodiscard]] virtual std::map<std::string, int> All() const = 0;
};

class MemoryPreferences : public Preferences {
 public:
  [[nodiscard]] bool HasKey(const std::string& key) const override;
  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;
  [[nodiscard]] std::map<std::string, int> All() const override { return values_; }

 protected:
  std::map<std::string, int> values_;
};

// The values a preferences file holds, read from its text: `damaged` when it is no JSON object;
// entries that are not integers fitting an int are left out and named in `ignored`.
struct PreferencesText {
  bool damaged = false;
  std::map<std::string, int> values;
  std::vector<std::string> ignored;
};
PreferencesText ParsePreferences(const std::string& text);

// Kept in a small JSON file in the data directory and rewritten (atomically) on every change.
// A damaged file or a value that is not an integer is reported in the log and skipped; the damaged
// file is kept beside the new one.
class FilePreferences final : public MemoryPreferences {
 public:
  FilePreferences(std::filesystem::path file, Log& log);
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;

 private:
  void Load();
  void Store();

  std::filesystem::path file_;
  Log& log_;
};

}  // namespace m3
