#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/DataDirectory.h"
#include "progress/SaveData.h"

namespace m3 {

class Log;
class Runtime;

// The data directory's path text with "player.fun" appended, no separator between: files stored
// by earlier versions of the game are found only there.
std::filesystem::path SaveFilePath(const DataDirectory& directory);

// The record in `file`, or a usable one when there is none or it cannot be used:
// - no file: a first-run record, nothing logged;
// - a SaveData record: it, with "Loaded" logged; an absent array gets 171 fresh entries, and a copy
//   of the original file is kept beside it (".incomplete-N") with a warning;
// - anything else (damaged, another class, unreadable): a first-run record, and the file is kept
//   beside it (".unreadable-N"), where the next save cannot overwrite it, with a warning.
SaveData LoadSaveFile(const std::filesystem::path& file, Log& log);

// Writes `bytes` over `file` atomically (the old file or the new one survives a crash, never a
// torn one) at the end of the current frame; between frames at once. Several requests for one
// file in a frame make one write of the last request's bytes. A failed write leaves the previous
// file as it was and logs a warning.
void WriteSaveFileAtEndOfFrame(Runtime& runtime, const std::filesystem::path& file,
                               std::string bytes);
// The same with the bytes made when the write is due: of several requests in a frame only the
// last one's are made.
void WriteSaveFileAtEndOfFrame(Runtime& runtime, const std::filesystem::path& file,
                               std::function<std::string()> bytes);

// The same, now. Returns false (and logs a warning) when the write failed.
bool WriteSaveFileNow(const std::filesystem::path& file, const std::string& bytes, Log& log);

}  // namespace m3
