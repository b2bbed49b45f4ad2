// Not a check: with MATCH3_CONTACT_SHEET set to a file name, writes every picture to it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/art/ContactSheet.h"

namespace m3 {
namespace {

TEST(ContactSheet, WritesEveryPictureWhenAsked) {
  const char* path = std::getenv("MATCH3_CONTACT_SHEET");
  if (path == nullptr) GTEST_SKIP() << "set MATCH3_CONTACT_SHEET=<file.ppm> to look at the art";
  std::vector<std::string> names = PictureNames();
  for (const char* tag : {"piece:Pink", "piece:Gold", "piece:Silver", "piece:Brown"}) {
    names.push_back(tag);
  }
  testing::WriteContactSheet(names, path);
}

}  // namespace
}  // namespace m3
