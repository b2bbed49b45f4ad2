// Work put off to the end of a frame runs after that frame's destroys and never later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"

namespace m3 {
namespace {

// Checks when callbacks given to Runtime::AtEndOfFrame run, by having them and OnDestroy append to
// one list of notes. Noting asks for its callback in Start, which runs during frame 0, so its note
// must be there before the first Step.
struct Noting : Component {
  std::vector<std::string>* notes = nullptr;
  void Start() override {
    runtime().AtEndOfFrame(
        [this] { notes->push_back("end@" + std::to_string(runtime().frame())); });
  }
  void OnDestroy() override { notes->push_back("destroyed"); }
};

TEST(EndOfFrame, RunsAfterTheFramesDestroysAndInFrameZero) {
  std::vector<std::string> notes;
  auto runtime = MakeHeadlessRuntime();
  runtime->RegisterScene("S", [&](Runtime& rt) {
    rt.Create({"n", {}, [&](Object& o) { o.Add<Noting>().notes = &notes; }}, {});
  });
  runtime->StartFirstScene("S");
  EXPECT_EQ(notes, (std::vector<std::string>{"end@0"}));
  runtime->QueueAction([&] {
    // The callback is asked for before Destroy, yet "destroyed" is noted first. The inner one is
    // added while end-of-frame work is already running and must still run in frame 1.
    runtime->AtEndOfFrame([&] {
      notes.push_back("outer");
      runtime->AtEndOfFrame([&] { notes.push_back("inner@" + std::to_string(runtime->frame())); });
    });
    runtime->Destroy(*runtime->FindByName("n"));
  });
  runtime->Step();
  EXPECT_EQ(notes, (std::vector<std::string>{"end@0", "destroyed", "outer", "inner@1"}));
}

TEST(EndOfFrame, BetweenFramesRunsAtOnce) {
  auto runtime = MakeHeadlessRuntime();
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  bool ran = false;
  // No frame is in progress here, so the callback runs before the call returns.
  runtime->AtEndOfFrame([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace m3
