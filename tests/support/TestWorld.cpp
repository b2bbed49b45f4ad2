/*
 * Joins the source root macro to the fixture's relative path.
 */
#include "tests/support/TestWorld.h"

namespace m3::testing {

std::filesystem::path TwelveLevelWorldPath() {
  return std::filesystem::path(MATCH3_SOURCE_DIR) / kTwelveLevelWorldFile;
}

}  // namespace m3::testing
