// The frame order and reference rules every game component relies on.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"

namespace m3 {
namespace {

// Drives a headless Runtime one frame at a time and compares what small test components recorded
// with the exact order expected. StartFirstScene runs frame 0, and each Step after it runs one
// more. Recorder and Waiter write through this shared pointer, which the fixture aims at its own
// list of lines, so it must be set before such a component runs. The later tests need no scene and
// check the parts below the frame loop: decimal seconds, frame times, random sources and the log's
// limit.
std::vector<std::string>* journal = nullptr;

// Writes its label and the step it is in to the journal. Updates also carry the frame number, so a
// test can tell a step in the wrong frame from one in the wrong order.
struct Recorder : Component {
  std::string label;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  void Awake() override { journal->push_back(label + ".awake"); }
  void Start() override { journal->push_back(label + ".start"); }
  void Update() override {
    journal->push_back(label + ".update@" + std::to_string(runtime().frame()));
  }
};

// Holds the routines the wait tests start. Each notes the frame it is in around its waits, so the
// recorded numbers show exactly when it was resumed.
struct Waiter : Component {
  std::vector<std::int64_t> resumed;
  Routine WaitTwice(float seconds) {
    resumed.push_back(runtime().frame());
    co_await WaitSeconds(seconds);
    resumed.push_back(runtime().frame());
    co_await WaitSeconds(seconds);
    resumed.push_back(runtime().frame());
  }
  // The name is taken by value because the coroutine keeps its own copy across the wait; a
  // reference could outlive the string the caller passed.
  Routine Named(std::string name, float seconds) {
    co_await WaitSeconds(seconds);
    journal->push_back(name + "@" + std::to_string(runtime().frame()));
  }
  // Notes the frame before waiting, so the first tick falls in the frame the routine starts in,
  // and one more wait follows the last tick.
  Routine EveryFrame(int count) {
    for (int i = 0; i < count; ++i) {
      journal->push_back("tick@" + std::to_string(runtime().frame()));
      co_await NextFrame();
    }
  }
};

Template Recording(const std::string& label) {
  // The label is captured by value, since the function inside the returned template runs after
  // this call has ended.
  return {label, {}, [label](Object& o) { o.Add<Recorder>(label); }};
}

class RuntimeContract : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &lines;
    runtime = MakeHeadlessRuntime();
  }
  void TearDown() override {
    // The runtime goes first, while the journal is still set, so components that are torn down
    // with it can still write to a live list.
    runtime.reset();
    journal = nullptr;
  }
  std::vector<std::string> lines;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(RuntimeContract, SceneStartRunsEveryCreationStepBeforeAnyStartAndNoUpdate) {
  runtime->RegisterScene("S", [](Runtime& rt) {
    rt.Create(Recording("a"), {});
    rt.Create(Recording("b"), {});
  });
  runtime->StartFirstScene("S");
  EXPECT_EQ(lines, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start"}));
  // The list above held no update for frame 0; this step gives the first ones, in creation order,
  // so b's comes last.
  runtime->Step();
  EXPECT_EQ(lines.back(), "b.update@1");
}

TEST_F(RuntimeContract, ObjectCreatedInAFrameStartsAndStepsInTheNext) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  runtime->Step();
  // Created between frames, the object wakes inside this call, but its Start and first Update wait
  // for the next Step, frame 2.
  runtime->Create(Recording("late"), {});
  EXPECT_EQ(lines, (std::vector<std::string>{"late.awake"}));
  runtime->Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"late.awake", "late.start", "late.update@2"}));
}

// The runtime visits only components with a per-frame step; one inherited from a base in between
// must still run, in attach order with the others, and objects that start late still start.
struct Quiet : Component {};
struct Stepping : Recorder {
  using Recorder::Recorder;
};

TEST_F(RuntimeContract, PerFrameStepsRunForEveryComponentThatHasOneInAttachOrder) {
  runtime->RegisterScene("S", [](Runtime& rt) {
    rt.Create({"mixed",
               {},
               [](Object& o) {
                 o.Add<Quiet>();
                 o.Add<Stepping>("inherited");
                 o.Add<Quiet>();
                 o.Add<Recorder>("own");
               }},
              {});
  });
  runtime->StartFirstScene("S");
  lines.clear();
  runtime->Step();
  // Made after frame 1, this object wakes at once and starts in frame 2 before the older objects
  // take their steps, yet its own update comes after theirs.
  runtime->Create(Recording("late"), {});
  runtime->Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"inherited.update@1", "own.update@1", "late.awake",
                                             "late.start", "inherited.update@2", "own.update@2",
                                             "late.update@2"}));
}

// A sleeping step is passed over until it wakes: woken ahead of it in the frame's order it steps
// in that frame, woken behind it in the next; a change of its place, or of a parent's, wakes it.
struct Sleeper : Recorder {
  using Recorder::Recorder;
  // Goes back to sleep after every step, so each line in the journal beyond the first stands for
  // one separate wake.
  void Update() override {
    Recorder::Update();
    Sleep();
  }
};
struct Waker : Component {
  Component* target = nullptr;
  // The default of 0 wakes nothing, because updates begin in frame 1. The test sets the real frame
  // once the scene has started.
  std::int64_t onFrame = 0;
  void Update() override {
    if (runtime().frame() == onFrame) target->Wake();
  }
};

TEST_F(RuntimeContract, SleepingStepsWakeByCallOrByAChangeOfPlace) {
  Waker* ahead = nullptr;
  Waker* behind = nullptr;
  Object* parent = nullptr;
  runtime->RegisterScene("S", [&](Runtime& rt) {
    parent = &rt.CreateEmpty("parent");
    ahead = &rt.CreateEmpty("ahead").Add<Waker>();
    Object& sleeping =
        rt.Create({"sleeper", {}, [](Object& o) { o.Add<Sleeper>("b"); }}, {}, parent);
    behind = &rt.CreateEmpty("behind").Add<Waker>();
    ahead->target = behind->target = sleeping.Get<Sleeper>();
  });
  runtime->StartFirstScene("S");
  ahead->onFrame = 3;
  behind->onFrame = 5;
  lines.clear();
  // Frame 1 is the sleeper's first step. The waker ahead of it acts in frame 3, so it steps in 3;
  // the one behind acts in frame 5, after its turn has passed, so it steps in 6. Frame 8 shows
  // that setting an equal position does nothing, and the real move after it gives the step in
  // frame 9.
  runtime->Steps(7);
  parent->SetPosition({0.0f, 0.0f});  // no change: nobody wakes
  runtime->Step();
  parent->SetPosition({2.0f, 0.0f});
  runtime->Steps(2);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"b.update@1", "b.update@3", "b.update@6", "b.update@9"}));
}

// A routine that finds the hand-off count one above what an earlier one saw knows that nothing
// ran in between; any step, resume or frame boundary between them shows.
struct HandoffReader : Component {
  std::vector<std::uint64_t> seen;
  void Update() override { seen.push_back(runtime().handoffs()); }
  Routine ReadNextFrame() {
    co_await NextFrame();
    seen.push_back(runtime().handoffs());
  }
};

TEST_F(RuntimeContract, HandoffsCountEveryStepAndResume) {
  runtime->RegisterScene("S", [](Runtime& rt) { rt.CreateEmpty("r").Add<HandoffReader>(); });
  runtime->StartFirstScene("S");
  auto* reader = runtime->Find<HandoffReader>();
  runtime->Step();
  // Both routines run up to their wait inside these calls and resume in the next frame after the
  // component's update. That gives four readings: the updates of frames 1 and 2, then the two
  // resumes.
  reader->StartRoutine(reader->ReadNextFrame());
  reader->StartRoutine(reader->ReadNextFrame());
  runtime->Step();
  ASSERT_EQ(reader->seen.size(), 4u);
  EXPECT_GT(reader->seen[1], reader->seen[0] + 1);  // a frame boundary and two starts between
  EXPECT_LT(reader->seen[1], reader->seen[2]);      // the step, then the first resume
  EXPECT_EQ(reader->seen[3], reader->seen[2] + 1);  // two resumes one right after the other
}

TEST_F(RuntimeContract, RoutineRunsToFirstWaitAndResumesOnTheExactFrame) {
  struct Case {
    FrameTime frame;
    float seconds;
    std::vector<std::int64_t> resumed;
  };
  const std::vector<Case> cases = {
      {{1, 60}, 0.5f, {1, 31, 61}},  // 0.5 s is 30 frames, never 31
      {{1, 60}, 0.2f, {1, 13, 25}},  // 0.2f reads as 0.2: 12 frames
      {{1, 60}, 0.0f, {1, 2, 3}},    // a wait never ends in the frame it began
      {{1, 30}, 0.25f, {1, 9, 17}},  // 7.5 frames round up to 8
  };
  for (const Case& c : cases) {
    HeadlessOptions options;
    options.frameTime = c.frame;
    // Each case needs its own frame time, which is given when a runtime is made, so the fixture's
    // runtime is not used here.
    auto rt = MakeHeadlessRuntime(options);
    rt->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("w").Add<Waiter>(); });
    rt->StartFirstScene("S");
    rt->Step();
    auto* waiter = rt->Find<Waiter>();
    waiter->StartRoutine(waiter->WaitTwice(c.seconds));
    // StartRoutine runs the routine up to its first wait before it returns, so frame 1 is noted
    // with no further step.
    ASSERT_EQ(waiter->resumed, std::vector<std::int64_t>{1});
    // Reaches frame 81, well past the latest expected resume at 61, so a resume that comes late is
    // still recorded and shows as a wrong number.
    rt->Steps(80);
    EXPECT_EQ(waiter->resumed, c.resumed) << c.seconds << " s at " << c.frame.denominator;
  }
}

TEST_F(RuntimeContract, DueRoutinesResumeInTheOrderTheirWaitsBegan) {
  runtime->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("w").Add<Waiter>(); });
  runtime->StartFirstScene("S");
  auto* waiter = runtime->Find<Waiter>();
  waiter->StartRoutine(waiter->Named("long", 0.5f));
  runtime->Step();
  waiter->StartRoutine(waiter->Named("short", 0.25f));
  runtime->Steps(40);
  // "short" began its wait at 1/60 s and ends at frame 16; "long" ends at 30 — both exact.
  EXPECT_EQ(lines, (std::vector<std::string>{"short@16", "long@30"}));
}

TEST_F(RuntimeContract, WaitOneFrameResumesInEachFollowingFrame) {
  runtime->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("w").Add<Waiter>(); });
  runtime->StartFirstScene("S");
  auto* waiter = runtime->Find<Waiter>();
  waiter->StartRoutine(waiter->EveryFrame(3));
  // Started in frame 0, the routine ticks there and in frames 1 and 2, then resumes in frame 3 and
  // ends. The two steps left over would show a tick too many.
  runtime->Steps(5);
  EXPECT_EQ(lines, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(RuntimeContract, DestroyedObjectReadsAsEmptyFromTheNextFrameThroughEveryReference) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  Object& board = runtime->CreateEmpty("board", {}, nullptr, "Board");
  Object& piece = runtime->CreateEmpty("piece", {}, &board, "R");
  ObjectRef a = piece.ref();
  ObjectRef b = a;
  // References to an object and to a component on it are both held, since both must turn empty
  // when the object is freed.
  Ref<Waiter> component = piece.Add<Waiter>().RefTo(piece.Get<Waiter>());
  runtime->Step();
  // Called after frame 1 has ended, so the objects stay until the end of frame 2. Until then
  // references still hold, while searches by tag already pass the board over.
  runtime->Destroy(board);  // takes its child with it
  EXPECT_TRUE(a) << "still there until the end of the frame";
  EXPECT_EQ(runtime->FindWithTag("Board"), nullptr) << "searches skip pending destroys";
  runtime->Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(component);
  // A new object in the freed slot is not mistaken for the old one.
  Object& other = runtime->CreateEmpty("other");
  EXPECT_FALSE(a);
  EXPECT_TRUE(other.ref());
}

// A step that keeps what it found among the children trusts this count: it must move with every
// change of the list, including the free at the end of a destroying frame, and only then.
TEST_F(RuntimeContract, ChildChangesCountEveryChangeOfTheListOfChildren) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  Object& row = runtime->CreateEmpty("row");
  Object& elsewhere = runtime->CreateEmpty("elsewhere");
  std::uint64_t seen = row.childChanges();
  // Compares the count with the last one seen and then stores the new one, so each call answers
  // for what happened since the call before. Calling it twice for one change would give false the
  // second time.
  auto changed = [&] {
    const bool moved = row.childChanges() != seen;
    seen = row.childChanges();
    return moved;
  };
  Object& first = runtime->CreateEmpty("first", {}, &row);
  EXPECT_TRUE(changed()) << "a child made under it";
  Object& second = runtime->CreateEmpty("second");
  second.SetParent(&row);
  EXPECT_TRUE(changed()) << "a child moved in";
  runtime->Step();
  first.SetPosition({3.0f, 1.0f});
  // The answer covers the whole frame stepped since the last check as well as the move, so a plain
  // frame must not raise the count either.
  EXPECT_FALSE(changed()) << "a child's place is not the list";
  second.SetParent(&elsewhere);
  EXPECT_TRUE(changed()) << "a child moved out";
  runtime->Destroy(first);
  EXPECT_FALSE(changed()) << "still a child until the end of the frame";
  runtime->Step();
  EXPECT_TRUE(changed()) << "freed";
  EXPECT_TRUE(row.children().empty());
}

TEST_F(RuntimeContract, DelayedDestroyEndsOnTheFrameTheDelayElapses) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  ObjectRef effect = runtime->CreateEmpty("effect").ref();
  runtime->Destroy(*effect, 0.5f);
  // Half a second is 30 frames of 1/60 s. The delay starts in frame 0, so the object outlasts 29
  // steps and is gone after the thirtieth.
  runtime->Steps(29);
  EXPECT_TRUE(effect);
  runtime->Step();
  EXPECT_FALSE(effect);
}

TEST_F(RuntimeContract, RoutinesEndWithTheirObject) {
  runtime->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("w").Add<Waiter>(); });
  runtime->StartFirstScene("S");
  auto* waiter = runtime->Find<Waiter>();
  waiter->StartRoutine(waiter->Named("never", 0.1f));
  // The wait of 0.1 s would end in frame 6, but the object is freed at the end of frame 1. Twenty
  // steps leave ample time for a routine that wrongly lived on to write its line.
  runtime->Destroy(waiter->object());
  runtime->Steps(20);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(runtime->RoutineCount(), 0u);
}

// Keeps one instance across scene loads. A newcomer that finds another instance marks its own
// object for destroying and returns before KeepAcrossLoads, so the instance already there
// survives.
struct Singleton : Component {
  void Awake() override {
    for (Singleton* other : runtime().FindAll<Singleton>()) {
      if (other != this) {
        runtime().Destroy(object());
        return;
      }
    }
    runtime().KeepAcrossLoads(object());
  }
};

TEST_F(RuntimeContract, SceneLoadTakesEffectNextFrameAndKeptObjectsSurvive) {
  runtime->RegisterScene("Menu", [](Runtime& r) {
    r.CreateEmpty("holder").Add<Singleton>();
    r.Create(Recording("menu"), {});
  });
  runtime->RegisterScene("Level", [](Runtime& r) { r.Create(Recording("level"), {}); });
  runtime->StartFirstScene("Menu");
  ObjectRef holder = runtime->FindByName("holder")->ref();
  runtime->Step();
  // Drops the menu's own lines, so the check after the load sees what the load frame did: the
  // level's Awake and Start, and no update yet.
  lines.clear();
  // This is a request; the active scene stays Menu until the next Step carries out the load.
  runtime->LoadScene("Level");
  EXPECT_EQ(runtime->activeScene(), "Menu");
  runtime->Step();  // the load frame: the level's frame 0
  EXPECT_EQ(runtime->activeScene(), "Level");
  EXPECT_EQ(lines, (std::vector<std::string>{"level.awake", "level.start"}));
  EXPECT_EQ(runtime->FindByName("menu"), nullptr);
  EXPECT_TRUE(holder);
  // Back to the menu: its new holder sees the kept one and removes itself.
  runtime->LoadScene("Menu");
  runtime->Step();
  // The step before this one loads the menu, where the new holder marks itself for destroying. The
  // count is taken one full frame later.
  runtime->Step();
  EXPECT_EQ(runtime->FindAll<Singleton>().size(), 1u);
  EXPECT_TRUE(holder);
}

// Accepts pointer events by returning true from ReceivesPointer. std::to_string prints six
// decimals, which is why the expected text reads 0.200000.
struct Touchable : Component {
  std::vector<std::string> events;
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(Vec2 p) override { events.push_back("down " + std::to_string(p.x)); }
  void OnPointerUp(Vec2 p) override { events.push_back("up " + std::to_string(p.x)); }
};

TEST_F(RuntimeContract, ReleaseGoesToTheObjectThePressBeganOn) {
  runtime->RegisterScene("S", [](Runtime& r) {
    r.CreateEmpty("a", {0, 0}).Add<Touchable>();
    r.CreateEmpty("b", {1, 0}).Add<Touchable>();
  });
  runtime->StartFirstScene("S");
  runtime->QueuePress({0.2f, 0.1f});
  // The release lies on the centre of b, yet it must reach a, where the press began; b gets no
  // event at all.
  runtime->QueueRelease({1.0f, 0.0f});
  runtime->Step();
  auto* a = runtime->FindByName("a")->Get<Touchable>();
  auto* b = runtime->FindByName("b")->Get<Touchable>();
  EXPECT_EQ(a->events, (std::vector<std::string>{"down 0.200000", "up 1.000000"}));
  EXPECT_TRUE(b->events.empty());
  // The point is 0.6 from a's centre and 0.4 from b's, so it falls to b. The next point is 0.51
  // above a, just beyond half a unit, and hits nothing.
  EXPECT_EQ(runtime->PointerTargetAt({0.6f, 0.0f}), &b->object());
  EXPECT_EQ(runtime->PointerTargetAt({0.0f, 0.51f}), nullptr);
}

TEST_F(RuntimeContract, KeyIsPressedOnlyInTheFrameItArrives) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  // The key is queued and arrives with the next Step. It reads as pressed after that frame and no
  // longer after the following one, with no release queued.
  runtime->QueueKey("k");
  runtime->Step();
  EXPECT_TRUE(runtime->KeyPressed("k"));
  runtime->Step();
  EXPECT_FALSE(runtime->KeyPressed("k"));
}

// A search that finds nothing must still find what is attached or created after it, and stop
// finding what has been marked for destroying.
TEST_F(RuntimeContract, SearchesFindWhatArrivesAfterAVainSearch) {
  runtime->RegisterScene("S", [](Runtime&) {});
  runtime->StartFirstScene("S");
  Object& holder = runtime->CreateEmpty("holder");
  EXPECT_EQ(runtime->Find<Waiter>(), nullptr);
  // The repeat matters because a remembered empty answer must hold for now and still give way once
  // a component of this type is added.
  EXPECT_EQ(runtime->Find<Waiter>(), nullptr) << "asked again, still nothing";
  Waiter& added = holder.Add<Waiter>();
  EXPECT_EQ(runtime->Find<Waiter>(), &added) << "a component added to a standing object";
  runtime->Destroy(holder);
  EXPECT_EQ(runtime->Find<Waiter>(), nullptr) << "marked for destroying";
  runtime->Step();
  // Another vain search, for a type not yet asked for, so that the next lines test an object
  // created with its component rather than a component added later.
  EXPECT_EQ(runtime->Find<Recorder>(), nullptr);
  Object& made = runtime->Create(Recording("late"), {});
  EXPECT_EQ(runtime->Find<Recorder>(), made.Get<Recorder>()) << "a new object's component";
}

// Waits ask for the same lengths again and again; however many lengths come in turn, each reads
// as its own decimal.
TEST(Seconds, FloatsAskedInTurnEachReadAsTheirOwnDecimal) {
  struct Case {
    float value;
    std::int64_t mantissa;
    int scale;
  };
  // A value is its mantissa divided by ten to the power of its scale: 0.25 is 25 with scale 2, and
  // 2.0 is 2 with scale 0. Both zeros read as 0 with scale 0, so the sign of -0.0 is dropped.
  const std::vector<Case> cases = {{0.1f, 1, 1},  {0.2f, 2, 1},  {0.25f, 25, 2}, {0.3f, 3, 1},
                                   {0.5f, 5, 1},  {1.5f, 15, 1}, {0.0f, 0, 0},   {-0.0f, 0, 0},
                                   {0.05f, 5, 2}, {2.0f, 2, 0}};
  // Later rounds ask for each length again after all the others, so an answer mixed up with
  // another length's would show.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      const Seconds read = Seconds::FromFloat(c.value);
      EXPECT_EQ(read.mantissa(), c.mantissa) << c.value << " round " << round;
      EXPECT_EQ(read.scale(), c.scale) << c.value << " round " << round;
    }
    // The same length twice running, then the next.
    EXPECT_EQ(Seconds::FromFloat(0.3f).mantissa(), 3);
    EXPECT_EQ(Seconds::FromFloat(0.3f).mantissa(), 3);
    EXPECT_EQ(Seconds::FromFloat(0.7f).mantissa(), 7);
  }
}

TEST(Seconds, FloatsReadAsTheirShortestDecimalAndProductsAreExact) {
  EXPECT_EQ(Seconds::FromFloat(0.2f).mantissa(), 2);
  EXPECT_EQ(Seconds::FromFloat(0.2f).scale(), 1);
  // The product is exactly 0.1 s, or 6 frames. The float 0.2f lies slightly above 0.2, so
  // multiplying its binary value and rounding up would give 7.
  const Seconds half = Seconds::FromFloat(0.2f) * Seconds::FromFloat(0.5f);
  EXPECT_EQ(FrameTime({1, 60}).FramesFor(half), 6);
  // Seconds(45, 1) is 4.5 s; times 0.2 that makes 0.9 s, exactly 54 frames.
  EXPECT_EQ(FrameTime({1, 60}).FramesFor(Seconds::FromFloat(0.2f) * Seconds(45, 1)), 54);
  FrameTime parsed;
  ASSERT_TRUE(FrameTime::Parse("1/60", parsed));
  EXPECT_EQ(parsed.denominator, 60);
  ASSERT_TRUE(FrameTime::Parse("0.02", parsed));
  // A frame time may also be given as a decimal: one second holds 50 frames of 0.02 s.
  EXPECT_EQ(parsed.FramesFor(Seconds(1, 0)), 50);
  EXPECT_FALSE(FrameTime::Parse("0", parsed));
  EXPECT_FALSE(FrameTime::Parse("x/60", parsed));
}

TEST(Seconds, ExtremeDecimalsRoundOrAreRefusedInsteadOfOverflowing) {
  struct Case {
    const char* text;
    bool parses;
    std::int64_t frames;  // at 1/60 s, when it parses
  };
  // Tiny values parse and come to the least wait of one frame, as does a zero with a huge
  // exponent. A huge exponent on 1 is refused, while a twenty-digit number parses and its frame
  // count stops at half the 64-bit maximum.
  const std::vector<Case> cases = {
      {"1e-130", true, 1},  // finer than the clock keeps: rounds to nothing, waits one frame
      {"1e-45", true, 1},
      {"0.0000000000000000000000000000000000000001", true, 1},
      {"1e-2147483648", true, 1},
      {"0e2147483647", true, 1},
      {"1e2147483647", false, 0},
      {"99999999999999999999", true, std::numeric_limits<std::int64_t>::max() / 2},
      {"0.5", true, 30},
  };
  for (const Case& c : cases) {
    Seconds parsed;
    ASSERT_EQ(Seconds::Parse(c.text, parsed), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(FrameTime({1, 60}).FramesFor(parsed), c.frames) << c.text;
    }
  }
  EXPECT_EQ(FrameTime({1, 60}).FramesFor(Seconds::FromFloat(1e-45f)), 1);
  EXPECT_EQ(FrameTime({1, 60}).FramesFor(Seconds::FromFloat(1e-45f) * Seconds(5, 1)), 1);
  FrameTime frame;
  // A wait may round to nothing, since it still lasts one frame, but a frame time must be
  // positive, so the same kind of text is refused here.
  EXPECT_FALSE(FrameTime::Parse("1e-2147483648", frame)) << "no positive time";
  EXPECT_FALSE(FrameTime::Parse("1e-130", frame));
}

TEST(RandomSources, ScriptedValuesMapIntoTheRangeAndRunningOutNamesTheSite) {
  // Each value is reduced modulo the width of the range and added to its lower end. 7 in 0 to 5
  // gives 2, -1 in 10 to 13 gives 12, and the last value, 2, in 0 to 2 gives 0.
  ScriptedRandom scripted({7, -1, 2});
  EXPECT_EQ(scripted.Range(0, 5), 2);
  EXPECT_EQ(scripted.Range(10, 13), 12);  // -1 mod 3 is 2
  EXPECT_EQ(scripted.Range(3, 3), 3) << "an empty range uses up no value";
  EXPECT_EQ(scripted.Range(0, 2), 0);
  // All three values are used by now, so this draw must throw. The exception is caught by hand
  // because its message has to contain the name passed with the draw.
  try {
    (void)scripted.Range(0, 6, "Board.SetUp");
    FAIL();
  } catch (const RandomExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("Board.SetUp"), std::string::npos);
  }
  // Two sources with the same seed must agree draw by draw, with no state shared between them.
  SeededRandom one(42);
  SeededRandom two(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(one.Range(0, 7), two.Range(0, 7));
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// The echo sees every line, even those dropped from the log later. The kept count may lie between
// 50 and 100, which leaves room for dropping old lines in batches, but the newest line has to be
// the last one kept.
TEST(LogLimit, KeepsTheNewestLinesWithinTheLimitAndEchoesEveryOne) {
  Log log;
  int echoed = 0;
  log.SetEcho([&](const Log::Line&) { ++echoed; });
  log.SetLimit(100);
  for (int i = 0; i < 1000; ++i) log.Info("line " + std::to_string(i));
  EXPECT_EQ(echoed, 1000);
  EXPECT_LE(log.lines().size(), 100u);
  EXPECT_GE(log.lines().size(), 50u);
  EXPECT_EQ(log.lines().back().text, "line 999");
}

}  // namespace
}  // namespace m3
