// The pictures in docs/ remade by the commands docs/pictures.md gives for them: each comes out
// byte for byte as committed, so a change to drawing that alters what a player sees shows here.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace m3 {
namespace {

const std::filesystem::path kSource = MATCH3_SOURCE_DIR;

struct DocsPicture {
  std::string file;     // as committed, from the top of the tree
  std::string command;  // as documented, "match3 ..." writing to `file`
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows "| docs/x.png | `match3 ...` |" of the table.
std::vector<DocsPicture> DocumentedPictures() {
  std::ifstream in(kSource / "docs/pictures.md");
  std::vector<DocsPicture> pictures;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("| docs/")) continue;
    const auto fileEnd = line.find(' ', 2);
    const auto open = line.find('`');
    const auto close = line.rfind('`');
    if (fileEnd == std::string::npos || open == std::string::npos || close <= open) continue;
    pictures.push_back({line.substr(2, fileEnd - 2), line.substr(open + 1, close - open - 1)});
  }
  return pictures;
}

TEST(DocsPictures, EveryPictureInDocsHasItsCommand) {
  std::vector<std::string> documented;
  for (const auto& p : DocumentedPictures()) documented.push_back(p.file);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "docs")) {
    if (entry.path().extension() != ".png") continue;
    const std::string file = std::filesystem::relative(entry.path(), kSource).generic_string();
    EXPECT_NE(std::find(documented.begin(), documented.end(), file), documented.end())
        << file << " has no command in docs/pictures.md";
  }
}

TEST(DocsPictures, EachCommandRemakesItsPictureByteForByte) {
  const auto pictures = DocumentedPictures();
  ASSERT_GE(pictures.size(), 10u);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("match3-docs-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The world the level pictures were made with.
  ::setenv("MATCH3_CONTENT_DIR", (kSource / "tests/fixtures/twelve-levels").c_str(), 1);
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.command);
    // The phone pictures come from a browser: the browser test takes them, not this one.
    if (!picture.command.starts_with("match3 ")) continue;
    std::string arguments = picture.command.substr(7);
    const std::filesystem::path made = dir / std::filesystem::path(picture.file).filename();
    const auto at = arguments.find(picture.file);
    ASSERT_NE(at, std::string::npos) << "the command does not write " << picture.file;
    arguments.replace(at, picture.file.size(), made.string());
    // The scenario files the commands name are read from the source tree.
    for (auto docs = arguments.find(" docs/"); docs != std::string::npos;
         docs = arguments.find(" docs/", docs + 1)) {
      arguments.insert(docs + 1, kSource.string() + "/");
    }
    const auto result = testing::RunMatch3(arguments + " >/dev/null 2>&1");
    ASSERT_EQ(result.status, 0);
    const std::string committed = Bytes(kSource / picture.file);
    ASSERT_FALSE(committed.empty()) << picture.file;
    EXPECT_TRUE(Bytes(made) == committed)
        << picture.file << " differs from what its command draws now (kept in " << made << ")";
  }
  std::error_code ec;
  for (const auto& picture : pictures) {
    if (!picture.command.starts_with("match3 ")) continue;
    const auto made = dir / std::filesystem::path(picture.file).filename();
    if (Bytes(made) == Bytes(kSource / picture.file)) std::filesystem::remove(made, ec);
  }
  std::filesystem::remove(dir, ec);  // left behind when a picture differs
}

}  // namespace
}  // namespace m3

#endif
