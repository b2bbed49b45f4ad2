// The pause screen: the panel following the pause flag a frame later, the board held and handed
// back, the sound switch and the way out.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "audio/SoundManager.h"
#include "board/Board.h"
#include "flow/EndGameManager.h"
#include "menus/PauseManager.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

// Puts a PauseManager on a small live level and checks that its flag, panel, dimmed background and
// the board's state agree after each frame. Press queues the toggle, Step runs the frame that
// applies it, and the tests then read the board or try a swipe. EndGameManager has a say as well:
// once it marks the level as over, resuming must not free the board. The grid holds each letter
// once per row and column, so no line stands at the start.
const std::vector<std::string> kBoard = {
    "R G B",
    "G B R",
    "B R G",
};

// The raw pointers belong to the loaded scene and go stale when it is loaded again, so Find has to
// run after every load.
class PauseScreen : public ::testing::Test {
 protected:
  // The preferences live in the runtime that TextBoard creates, so a stored sound value can only
  // be set after the level exists. The reload then lets the scene start with it.
  void Build(std::optional<int> storedSound = std::nullopt) {
    level = std::make_unique<TextBoard>(kBoard);
    if (storedSound) {
      runtime().preferences().SetInt("Sound", *storedSound);
      Reload();
    }
    Find();
  }
  Runtime& runtime() { return level->runtime(); }
  // The level scene again, as Restart loads it; kept objects stay.
  void Reload() {
    runtime().LoadScene("SampleScene");
    // The load takes effect in this frame, so searching any earlier would find the old scene's
    // objects.
    runtime().Step();
    Find();
  }
  void Find() {
    pause = runtime().Find<PauseManager>();
    board = runtime().Find<Board>();
    ending = runtime().Find<EndGameManager>();
    // Puts the board in the state that takes swipes, so each test starts from play whatever the
    // scene start left behind.
    board->currentState = GameState::move;
  }
  // The action waits for the next Step, so two calls with no Step between them land in the same
  // frame.
  void Press() {
    runtime().QueueAction([this] { pause->PauseGame(); });
  }
  bool Dimmed() const { return pause->transparentBackground->activeSelf(); }

  std::unique_ptr<TextBoard> level;
  PauseManager* pause = nullptr;
  Board* board = nullptr;
  EndGameManager* ending = nullptr;
};

TEST_F(PauseScreen, SceneStartHidesThePanelAndShowsTheLevelNumberFromOne) {
  Build();
  EXPECT_FALSE(pause->panelShown());
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(pause->levelText->text, "Level 1");
  EXPECT_EQ(pause->board.get(), board) << "the board is the object tagged \"Board\"";
  board->level = 41;
  // The number is written on request, so changing the level index alone would leave the old text
  // in place.
  pause->ShowLevel();
  EXPECT_EQ(pause->levelText->text, "Level 42");
}

TEST_F(PauseScreen, TheLargestLevelIndexIsNumberedWithoutOverflow) {
  Build();
  // The index is the largest int and the label shows one more, 2147483648, which an int cannot
  // hold; the sum has to be made in a wider type.
  runtime().preferences().SetInt("Current Level", std::numeric_limits<int>::max());
  Reload();
  EXPECT_EQ(pause->levelText->text, "Level 2147483648");
  // The intro title does the same sum for itself, so it is checked separately.
  Object* intro = runtime().FindByName("Level Info Title");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->Get<Label>()->text, "Level 2147483648");
}

TEST_F(PauseScreen, PausingHoldsTheBoardAndResumingHandsItBack) {
  Build();
  Press();
  level->Step();
  EXPECT_TRUE(pause->paused);
  EXPECT_TRUE(pause->panelShown());
  EXPECT_TRUE(Dimmed());
  EXPECT_EQ(board->currentState, GameState::pause);
  level->Step(30);
  EXPECT_EQ(board->currentState, GameState::pause) << "held while paused";
  Press();
  level->Step();
  EXPECT_FALSE(pause->panelShown());
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(board->currentState, GameState::move);
  // A swipe is taken again.
  level->Swipe(0, 2, "right");
  // Leaving move for wait shows that the swipe was accepted, which a held board would not do.
  EXPECT_EQ(board->currentState, GameState::wait);
}

// Two toggles cancel out before the panel is brought in line with the flag, so neither the panel
// nor the board may react, from either starting state.
TEST_F(PauseScreen, PausePressedTwiceInOneFrameChangesNothing) {
  Build();
  Press();
  Press();
  level->Step();
  EXPECT_FALSE(pause->paused);
  EXPECT_FALSE(pause->panelShown());
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(board->currentState, GameState::move);
  // Twice in one frame while paused: the panel stays up and the board stays held.
  Press();
  level->Step();
  Press();
  Press();
  level->Step();
  EXPECT_TRUE(pause->panelShown());
  EXPECT_EQ(board->currentState, GameState::pause);
}

TEST_F(PauseScreen, ResumingAfterTheLevelEndedKeepsTheBoardFrozen) {
  struct Case {
    int winOrLose;
    GameState after;
  };
  // A winOrLose of 1 or 2 counts as an ended level and keeps the board in pause; 0 is a level
  // still running and gives move back.
  for (const Case& c :
       {Case{1, GameState::pause}, Case{2, GameState::pause}, Case{0, GameState::move}}) {
    SCOPED_TRACE(c.winOrLose);
    Build();
    Press();
    level->Step();
    // The last cascade ends the level behind the panel.
    ending->pauseOrMove = c.winOrLose == 0 ? 0 : 1;
    // The result is set while the panel is up, so the resume below is the first to meet it.
    ending->winOrLose = c.winOrLose;
    Press();
    level->Step();
    EXPECT_FALSE(pause->panelShown());
    EXPECT_EQ(board->currentState, c.after);
    level->Swipe(0, 2, "right");
    // The swipe tests the freeze in practice: an ended level ignores it and stays in pause, a
    // running one goes to wait.
    EXPECT_EQ(board->currentState, c.winOrLose == 0 ? GameState::wait : GameState::pause);
  }
}

TEST_F(PauseScreen, SoundSwitchStoresTheOppositeAndShowsItsFace) {
  struct Case {
    std::optional<int> stored;
    const char* faceAtStart;
    int storedAfter;
    float musicAfter;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "ui:sound-on", 0, 0.0f},  // never switched: the first press turns it off
      {1, "ui:sound-on", 0, 0.0f},
      {0, "ui:sound-off", 1, 1.0f},
      {3, "ui:sound-on", 0, 0.0f},  // an odd value counts as on
  };
  // Each case builds a new level, so a sound value stored by the previous press does not carry
  // over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    Build(c.stored);
    EXPECT_EQ(pause->soundButton->picture, c.faceAtStart);
    pause->SoundButton();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(runtime().preferences().GetInt("Sound", -1), c.storedAfter);
    EXPECT_EQ(pause->soundButton->picture, c.storedAfter == 1 ? "ui:sound-on" : "ui:sound-off");
    EXPECT_EQ(runtime().Find<SoundManager>()->backgroundMusic->volume, c.musicAfter);
  }
}

TEST_F(PauseScreen, ExitGameSavesAndLeavesForTheMenuNextFrame) {
  Build();
  // An empty scene is enough, since the test only asks which scene is active after leaving.
  runtime().RegisterScene("Splash", [](Runtime&) {});
  // The progress holder comes from the menu and outlives the scenes.
  runtime().Create(GameDataTemplate(true), {});
  // Loads the level again with the progress holder already present, as it would be when coming
  // from the menu.
  Reload();
  runtime().log().Clear();
  pause->ExitGame();
  EXPECT_TRUE(runtime().log().Contains("Saved"));
  // Saving happens within the call, but the scene stays until the next frame.
  EXPECT_EQ(runtime().activeScene(), "SampleScene");
  level->Step();
  EXPECT_EQ(runtime().activeScene(), "Splash");
}

}  // namespace
}  // namespace m3
