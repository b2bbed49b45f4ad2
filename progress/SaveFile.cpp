#include "progress/SaveFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/AtomicFile.h"
#include "platform/CappedRead.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "progress/Nrbf.h"
#include "progress/SaveDataFormat.h"

namespace m3 {
namespace {

std::string Quoted(const std::filesystem::path& file) {
  std::string quoted = "'";
  quoted += file.string();
  quoted += "'";
  return quoted;
}

// Copies the file to a free name that says why; when it cannot even be copied, moves it there,
// so the next save cannot replace the only copy.
std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path aside = KeepAside(file, why);
  std::error_code ec;
  if (!std::filesystem::exists(aside, ec)) std::filesystem::rename(file, aside, ec);
  return std::filesystem::exists(aside, ec) ? aside : std::filesystem::path{};
}

std::string KeptText(const std::string& subject, const std::filesystem::path& aside) {
  return subject + (aside.empty() ? " could not be kept aside" : " is kept as " + Quoted(aside));
}

std::string AbsentArrays(const SaveData& data) {
  std::string names;
  for (const auto& [name, present] : {std::pair{"isActive", data.isActive.has_value()},
                                      std::pair{"highScores", data.highScores.has_value()},
                                      std::pair{"stars", data.stars.has_value()}}) {
    if (present) continue;
    names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
  }
  return names;
}

SaveData Unusable(const std::filesystem::path& file, const std::string& why, Log& log) {
  const std::filesystem::path aside = SetAside(file, "unreadable");
  log.Warning("Save file " + Quoted(file) + " cannot be used (" + why +
              "); starting with new progress; " + KeptText("it", aside));
  return NewSaveData();
}

struct PendingWrite {
  const Runtime* runtime = nullptr;
  std::int64_t frame = 0;
  std::uint64_t serial = 0;
  std::function<std::string()> bytes;
};

// At most one write per file is waiting for the end of a frame. An entry left from an earlier
// frame (a frame cut short by an exception) is stale and is replaced.
std::map<std::string, PendingWrite>& PendingWrites() {
  static std::map<std::string, PendingWrite> pending;
  return pending;
}

}  // namespace

std::filesystem::path SaveFilePath(const DataDirectory& directory) {
  std::filesystem::path file = directory.path();
  file += "player.fun";
  return file;
}

SaveData LoadSaveFile(const std::filesystem::path& file, Log& log) {
  for (const std::filesystem::path& stale : RemoveStaleTemporaries(file)) {
    log.Info("Removed " + Quoted(stale) + ", left by a game that stopped saving");
  }
  CappedRead fileRead = ReadFileCapped(file, kSaveFileLimit);
  switch (fileRead.outcome) {
    case CappedRead::Outcome::absent:
      return NewSaveData();
    case CappedRead::Outcome::tooLarge:
      return Unusable(file, "it is " + fileRead.error, log);
    case CappedRead::Outcome::refused:
      // No permission, a path through a regular file, a name too long: set aside if it can be.
      return Unusable(file, "it cannot be read: " + fileRead.error, log);
    case CappedRead::Outcome::read:
      break;
  }
  const std::string& bytes = fileRead.bytes;
  SaveDataRead read;
  try {
    read = ReadSaveData(bytes);
  } catch (const nrbf::FormatError& error) {
    return Unusable(file, error.what(), log);
  }
  log.Info("Loaded");
  const std::string absent = AbsentArrays(read.data);
  if (!absent.empty()) {
    FillAbsentArrays(read.data);
    const std::filesystem::path aside = SetAside(file, "incomplete");
    log.Warning("Save file " + Quoted(file) + " has no " + absent + " array; gave it " +
                std::to_string(kSaveDataLevels) + " new entries; " +
                KeptText("the original", aside));
  }
  return read.data;
}

bool WriteSaveFileNow(const std::filesystem::path& file, const std::string& bytes, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Every cleared piece saves: a directory that refuses them is reported at its first refusal,
  // and again only after a save has got through.
  static std::set<std::string> failing;
  std::string error;
  if (WriteFileAtomically(file, bytes, error)) {
    failing.erase(file.string());
    return true;
  }
  if (failing.insert(file.string()).second) {
    log.Warning("Progress could not be saved to " + Quoted(file) + " (" + error +
                "); the previous file is kept; further failures are not reported");
  }
  return false;
}

void WriteSaveFileAtEndOfFrame(Runtime& runtime, const std::filesystem::path& file,
                               std::string bytes) {
  WriteSaveFileAtEndOfFrame(runtime, file,
                            [kept = std::move(bytes)]() mutable { return std::move(kept); });
}

void WriteSaveFileAtEndOfFrame(Runtime& runtime, const std::filesystem::path& file,
                               std::function<std::string()> bytes) {
  static std::uint64_t serials = 0;
  auto& pending = PendingWrites();
  const std::string key = file.string();
  auto found = pending.find(key);
  if (found != pending.end() && found->second.runtime == &runtime &&
      found->second.frame == runtime.frame()) {
    found->second.bytes = std::move(bytes);
    return;
  }
  const std::uint64_t serial = ++serials;
  pending[key] = PendingWrite{&runtime, runtime.frame(), serial, std::move(bytes)};
  runtime.AtEndOfFrame([&runtime, file, key, serial] {
    auto entry = PendingWrites().find(key);
    if (entry == PendingWrites().end() || entry->second.serial != serial) return;
    const std::function<std::string()> make = std::move(entry->second.bytes);
    PendingWrites().erase(entry);
    const std::string due = make();
    WriteSaveFileNow(file, due, runtime.log());
  });
}

}  // namespace m3
