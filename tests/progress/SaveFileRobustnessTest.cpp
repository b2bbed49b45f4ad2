// Damaged files of every shape: the reader refuses them with a FormatError or reads a record
// that writes back unchanged; nothing else may happen (no other exception, no crash, no huge
// allocation). A fixed seed keeps the run the same every time.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "progress/Nrbf.h"
#include "progress/SaveDataFormat.h"
#include "tests/progress/SaveFixtures.h"

namespace m3 {
namespace {

using testing_support::SaveFixtureBytes;
using testing_support::SaveFixtureNames;

constexpr int kMutationsPerFixture = 2000;

std::string Mutate(std::string bytes, std::mt19937& random) {
  auto pick = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = pick(bytes.size());
    switch (pick(6)) {
      case 0:  // flip a bit
        if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << pick(8)));
        break;
      case 1:  // a random byte
        if (!bytes.empty()) bytes[at] = static_cast<char>(pick(256));
        break;
      case 2:  // a length-like value
        if (bytes.size() >= at + 4) {
          const std::uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 171, 3};
          const std::uint32_t v = values[pick(7)];
          for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        }
        break;
      case 3:  // cut
        bytes.resize(at);
        break;
      case 4:  // insert
        bytes.insert(at, pick(9), static_cast<char>(pick(256)));
        break;
      default:  // drop a span
        bytes.erase(at, pick(16));
        break;
    }
  }
  return bytes;
}

// True when the bytes were read as a record.
bool ExpectRefusedOrStable(const std::string& bytes) {
  SaveDataRead read;
  try {
    read = ReadSaveData(bytes);
  } catch (const nrbf::FormatError&) {
    return false;
  }
  const SaveDataRead again = ReadSaveData(WriteSaveData(read.data, read.libraryName));
  EXPECT_EQ(again.data.isActive, read.data.isActive);
  EXPECT_EQ(again.data.highScores, read.data.highScores);
  EXPECT_EQ(again.data.stars, read.data.stars);
  EXPECT_EQ(again.data.totalScore, read.data.totalScore);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(again.data.volumeMusicBackground),
            std::bit_cast<std::uint32_t>(read.data.volumeMusicBackground));
  return true;
}

TEST(SaveFileRobustness, MutatedFixturesAreRefusedOrReadConsistently) {
  std::mt19937 random(20261223);
  int accepted = 0;
  for (const std::string& name : SaveFixtureNames()) {
    const std::string original = SaveFixtureBytes(name);
    for (int i = 0; i < kMutationsPerFixture; ++i) {
      SCOPED_TRACE(name + " mutation " + std::to_string(i));
      accepted += ExpectRefusedOrStable(Mutate(original, random)) ? 1 : 0;
    }
  }
  // Most single edits land in array elements or values, which stay readable; a run in which
  // none did would mean the mutations never reached them.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace m3
