// libFuzzer target for the save file reader: any bytes are refused with a FormatError or read as
// a record that writes and reads back the same. Built and run by scripts/fuzz.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/Nrbf.h"
#include "progress/SaveDataFormat.h"

namespace {

bool SameRecord(const m3::SaveData& a, const m3::SaveData& b) {
  return a.isActive == b.isActive && a.highScores == b.highScores && a.stars == b.stars &&
         a.totalScore == b.totalScore &&
         std::bit_cast<std::uint32_t>(a.volumeMusicBackground) ==
             std::bit_cast<std::uint32_t>(b.volumeMusicBackground);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  m3::SaveDataRead read;
  try {
    read = m3::ReadSaveData(bytes);
  } catch (const m3::nrbf::FormatError&) {
    return 0;
  }
  const m3::SaveDataRead again = m3::ReadSaveData(m3::WriteSaveData(read.data, read.libraryName));
  if (!SameRecord(read.data, again.data) || again.libraryName != read.libraryName) std::abort();
  return 0;
}
